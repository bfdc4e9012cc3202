/*
 * Writes one board row's texts and switches the row between a filled and an empty look. That look
 * is a flag plus the label colours, which SetEmpty changes together; setting a date or a score
 * fills the row, ShowEmpty empties it. A label that is absent is skipped.
 */
#include "screens/HighScoreUI.h"

#include "core/Constants.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

#include <string>

namespace Quillfen {

HighScoreUI::HighScoreUI(Parts parts)
    : _rank(parts.rank), _date(parts.date), _score(parts.score), _dividers(std::move(parts.dividers)),
      _watch(parts.watch), _emptyColor(parts.emptyColor) {
    // Remembered before ShowEmpty can dim the labels, so a row filled again gets these colours
    // back.
    const Engine::TextLabel* labels[] = {_rank, _date, _score};
    for (int i = 0; i < 3; ++i)
        if (labels[i]) _filledColors[i] = labels[i]->GetColor();
    if (_watch) _watch->Object().SetActive(false);
}

void HighScoreUI::SetRank(int rank) {
    if (_rank) _rank->SetText(std::string(Constants::RANK_PREFIX) + std::to_string(rank));
}

void HighScoreUI::SetDate(std::string_view date) {
    SetEmpty(false);
    if (_date) _date->SetText(date);
}

void HighScoreUI::SetScore(int score) {
    SetEmpty(false);
    if (_score) _score->SetText(std::to_string(score));
}

void HighScoreUI::ShowEmpty(int rank) {
    SetRank(rank);
    if (_date) _date->SetText(EMPTY_TEXT);
    if (_score) _score->SetText(EMPTY_TEXT);
    SetEmpty(true);
}

void HighScoreUI::SetEmpty(bool empty) {
    _empty = empty;
    Engine::TextLabel* labels[] = {_rank, _date, _score};
    for (int i = 0; i < 3; ++i)
        if (labels[i]) labels[i]->SetColor(empty ? _emptyColor : _filledColors[i]);
}

void HighScoreUI::SetDividerColor(const Engine::Color& color) {
    for (Engine::UiImage* divider : _dividers) divider->SetColor(color);
}

void HighScoreUI::SetWatchable(bool value) {
    // Without a button the row stays unwatchable even when value is true, and IsWatchable reports
    // that.
    _watchable = value && _watch;
    if (_watch) _watch->Object().SetActive(_watchable);
}

void HighScoreUI::SetIsActive(bool value) { Object().SetActive(value); }

} // namespace Quillfen
