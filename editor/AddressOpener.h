#pragma once

class QString;
class QWidget;

// Hands an address to the system's default handler, as a link the user clicked.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;

    // The outcome is the handler's business: nothing comes back.
    virtual void Open(QWidget* owner, const QString& address) = 0;
};
