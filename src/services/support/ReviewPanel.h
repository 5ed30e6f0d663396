#pragma once

namespace platform {
class GameObject;
}
class ReviewManager;

// The review prompt's dialogs as a scene shows them: the question, the comment box, the thanks
// and the rating dialog, each over a filter that holds presses on what lies behind it, and the
// debug button that opens the question (shown only in debug builds).
namespace ReviewPanel {

// Builds the prompt under parent (a screen's canvas) and returns its manager.
ReviewManager* Build(platform::GameObject& parent);

}  // namespace ReviewPanel
