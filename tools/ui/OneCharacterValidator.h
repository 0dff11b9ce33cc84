#pragma once

#include <QValidator>

// Lets a text field hold at most one character, counted as a code point so that a character
// outside the Basic Multilingual Plane (𠮷, an emoji) stays whole instead of losing half of its
// surrogate pair. Of a longer input (a paste, an input method's commit) the first character
// stays. The field needs a maximum length of at least 2 for such characters to arrive at all.
class OneCharacterValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};
