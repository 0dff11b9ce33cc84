#pragma once

#include <QLatin1String>
#include <QRect>
#include <utility>

// A control of a form: made with the given constructor arguments, named (its objectName is the
// control's name in the form) and put in its place.
template <typename Control, typename... Args>
Control* PlacedControl(const char* name, const QRect& place, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)...);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    return control;
}
