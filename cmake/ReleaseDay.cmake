# quillfen_rfc2822_day(out YYYY-MM-DD): the day as Debian's changelog dates
# it, "Sat, 02 Jan 2027 00:00:00 +0000".
function(quillfen_rfc2822_day out day)
  if(NOT day MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "A release date is written YYYY-MM-DD, not '${day}'")
  endif()
  set(year "${CMAKE_MATCH_1}")
  set(dd "${CMAKE_MATCH_3}")
  math(EXPR month "1${CMAKE_MATCH_2} - 101") # 0 for January
  math(EXPR dayOfMonth "1${dd} - 100")
  # Sakamoto's day of the week, 0 for Sunday.
  set(shifts 0 3 2 5 0 3 5 1 4 6 2 4)
  list(GET shifts ${month} shift)
  set(y ${year})
  if(month LESS 2)
    math(EXPR y "${year} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${shift} + ${dayOfMonth}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekdayName)
  list(GET months ${month} monthName)
  set(${out} "${weekdayName}, ${dd} ${monthName} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()
