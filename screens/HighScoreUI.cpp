/*
 * Writes one result into its row's labels, skipping a label that was not given, and tints or hides
 * the row.
 */
#include "screens/HighScoreUI.h"

#include "core/Constants.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

#include <string>

namespace Quillfen {

void HighScoreUI::SetRank(int rank) {
    if (_rank) _rank->SetText(std::string(Constants::RANK_PREFIX) + std::to_string(rank));
}

void HighScoreUI::SetDate(std::string_view date) {
    if (_date) _date->SetText(date);
}

void HighScoreUI::SetScore(int score) {
    if (_score) _score->SetText(std::to_string(score));
}

// The dividers are used without a null check, so the list must hold real images only.
void HighScoreUI::SetDividerColor(const Engine::Color& color) {
    for (Engine::UiImage* divider : _dividers) divider->SetColor(color);
}

void HighScoreUI::SetIsActive(bool value) { Object().SetActive(value); }

} // namespace Quillfen
