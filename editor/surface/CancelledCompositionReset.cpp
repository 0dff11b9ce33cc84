#include "editor/surface/CancelledCompositionReset.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <utility>

CancelledCompositionReset::CancelledCompositionReset(QObject* parent)
    : CancelledCompositionReset([] { QGuiApplication::inputMethod()->reset(); }, parent) {}

CancelledCompositionReset::CancelledCompositionReset(std::function<void()> reset, QObject* parent)
    : QObject(parent)
    , reset_(std::move(reset)) {}

bool CancelledCompositionReset::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::InputMethod) {
        const auto* input = static_cast<const QInputMethodEvent*>(event);
        // An event that replaces text around the caret is an edit by the input method, not the
        // end of the composition.
        const bool cancelled = !reading_.isEmpty() && input->preeditString().isEmpty() &&
                               input->commitString().isEmpty() && input->replacementLength() == 0;
        // Updated before the reset, which may itself send an input method event.
        reading_ = input->preeditString();
        if (cancelled) {
            reset_();
        }
    }
    return QObject::eventFilter(watched, event);
}
