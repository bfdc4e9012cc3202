/*
 * Composes the page's help and error texts as new strings and keeps no state. An error passes
 * through InAddressTerms, which rewrites the command line's wording, before AddressError sets it
 * between the address and a closing hint.
 */
#include "app/web/PageText.h"

namespace Quillfen::App {

namespace {

// Has to match the opening words of the command line's message: if those change, the replacement
// in InAddressTerms no longer happens.
constexpr std::string_view UNKNOWN_FLAG = "unknown option";

// Each parameter on a line of its own and what it does below it: a narrow
// upright phone wraps the words, never the parameter.
constexpr const char* PARAMETERS =
    "?bot\n"
    "    let the bot play\n"
    "?seed=3\n"
    "    seed of the random numbers, a whole number (1 when not given)\n"
    "?scene=Game\n"
    "    start in the game rather than the main menu (MainMenu or Game)\n"
    "?seconds=20\n"
    "    end the run after 20 seconds of game time\n"
    "?games=2\n"
    "    the bot's session ends after 2 games\n"
    "?give-up=30\n"
    "    the bot stops fighting 30 seconds into a scored game\n"
    "?gun-level=2\n"
    "    start with the guns unlocked up to level 2 (0 to 4); above 0 the games are practice and "
    "their scores are not saved\n"
    "?replay=URL\n"
    "    play the replay file (.qfr, from the desktop or a page) at that address instead of a run, "
    "checking that it plays as it was recorded\n"
    "?frame-dt=0.0166\n"
    "    a fixed frame time in seconds instead of the measured one\n"
    "?mute\n"
    "    play no sound\n"
    "?stats\n"
    "    print frame counts and times to the browser's console when the run ends\n"
    "?report\n"
    "    print what happened in the run (one JSON object) to the console when it ends\n"
    "?print-scores\n"
    "    print the high-score table to the console\n"
    "?verbose\n"
    "    log more to the console\n"
    "?help\n"
    "    show this page\n"
    "?version\n"
    "    show the version\n";

} // namespace

// The parameter list is plain text kept apart from the parser, so a new flag shows up here only
// once it is added to PARAMETERS.
std::string PageText::Help(std::string_view version) {
    std::string text = "QUILLFEN ";
    text += version;
    text += "\n\nA top-down twin-stick arena shooter. On a phone the left thumb moves and the right one "
            "aims and fires; a keyboard and mouse or a gamepad play too.\n\n"
            "Settings go in the page's address after a ?, joined by &, as in\n"
            "    index.html?bot&seed=3&seconds=20\n\n";
    text += PARAMETERS;
    text += "\nA switch also takes yes or no: ?bot=yes, ?mute=no.\n";
    return text;
}

// "unknown option --foo" becomes "unknown setting ?foo": the opening words are swapped first, then
// the loop copies the rest and turns the dashes into a question mark.
std::string PageText::InAddressTerms(std::string_view message) {
    std::string text;
    // substr stops at the end of the text, so a message shorter than the prefix simply compares
    // unequal.
    if (message.substr(0, UNKNOWN_FLAG.size()) == UNKNOWN_FLAG) {
        text = "unknown setting";
        message.remove_prefix(UNKNOWN_FLAG.size());
    }
    for (size_t i = 0; i < message.size(); ++i) {
        // Two dashes at the end of the text or before a space are copied as they are. The length
        // check must precede the read of message[i + 2].
        const bool flag = message.compare(i, 2, "--") == 0 && i + 2 < message.size() && message[i + 2] != ' ';
        if (flag) {
            text += '?';
            // Skips the second dash; the loop's own step moves past the first.
            ++i;
        } else {
            text += message[i];
        }
    }
    return text;
}

// For "?sed=3" and "unknown option --sed" the first line ends in ": ?sed=3" and the next paragraph
// reads "unknown setting ?sed." The full stop is added here, so the error should come without one.
std::string PageText::AddressError(std::string_view query, std::string_view error) {
    std::string text = "This address does not work";
    if (!query.empty()) {
        text += ": ";
        text += query;
    }
    text += "\n\n";
    text += InAddressTerms(error);
    text += ".\n\nSettings go in the address as in ?bot&seed=3. ?help lists them all; without any the "
            "game opens on its main menu.\n";
    return text;
}

} // namespace Quillfen::App
