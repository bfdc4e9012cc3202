/*
 * Reads the results in Awake, writes them into the rows in Start, and passes watch requests on to
 * the replays. A row and its result share one index, so Watch hands over the same list and index
 * that decided whether the row was watchable. Accent colour changes arrive through an event from
 * Awake until OnDestroy.
 */
#include "screens/HighScoreUIManager.h"

#include "core/Constants.h"
#include "effects/Vibe.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "screens/CanvasFade.h"
#include "screens/EntryReplays.h"
#include "screens/HighScoreUI.h"

#include <algorithm>

namespace Quillfen {

HighScoreUIManager::HighScoreUIManager(Settings settings)
    : _scoreUIs(std::move(settings.scoreUIs)), _vibedElements(std::move(settings.vibedElements)),
      _readScores(std::move(settings.readScores)), _dates(std::move(settings.dates)) {}

void HighScoreUIManager::Awake() {
    _canvasFade = GetComponent<General::Animation::CanvasFade>();
    if (_readScores) _scores = _readScores();
    Vibe::OnColorChanged.Subscribe([this](Engine::Color color) { OnVibeColorChanged(color); }, this);
}

void HighScoreUIManager::OnDestroy() { Vibe::OnColorChanged.UnsubscribeAll(this); }

void HighScoreUIManager::Start() { FillBoard(); }

// Counts the results as read, so it is true even when no date can be parsed and every row shows
// empty. Before Awake it is false.
bool HighScoreUIManager::HasScores() const { return !_scores.empty(); }

void HighScoreUIManager::FillBoard() {
    const int count = std::min(Constants::MAX_HIGHSCORES, static_cast<int>(_scores.size()));
    const int rows = std::min(Constants::MAX_HIGHSCORES, static_cast<int>(_scoreUIs.size()));
    for (int i = 0; i < rows; ++i)
        if (HighScoreUI* row = _scoreUIs[static_cast<size_t>(i)]) FillRow(*row, i, count);
}

void HighScoreUIManager::FillRow(HighScoreUI& row, int index, int count) {
    row.SetIsActive(true);
    // With three results, index 3 fails the count test and shows as an empty rank 4. A date that
    // can't be parsed also empties its row, score included, and later results keep their own
    // ranks.
    const std::optional<std::tm> date =
        index < count ? _dates.Parse(_scores[static_cast<size_t>(index)].DateText()) : std::nullopt;
    if (!date) {
        row.ShowEmpty(index + 1);
        row.SetWatchable(false);
        return;
    }
    row.SetRank(index + 1);
    row.SetDate(_dates.ShortDate(*date));
    row.SetScore(_scores[static_cast<size_t>(index)].Score);
    const EntryReplays* replays = EntryReplays::Served();
    row.SetWatchable(replays && replays->CanWatch(_scores, index));
}

void HighScoreUIManager::Watch(int index) {
    if (index < 0 || index >= static_cast<int>(_scoreUIs.size())) return;
    const HighScoreUI* row = _scoreUIs[static_cast<size_t>(index)];
    EntryReplays* replays = EntryReplays::Served();
    // The replays are looked up afresh for each press, as Served can return null.
    if (row && row->IsWatchable() && replays) replays->Watch(_scores, index);
}

void HighScoreUIManager::OnVibeColorChanged(const Engine::Color& color) {
    for (Engine::UiImage* image : _vibedElements) image->SetColor(color);
    const int rows = std::min(Constants::MAX_HIGHSCORES, static_cast<int>(_scoreUIs.size()));
    for (int i = 0; i < rows; ++i)
        if (HighScoreUI* row = _scoreUIs[static_cast<size_t>(i)]) row->SetDividerColor(color);
}

} // namespace Quillfen
