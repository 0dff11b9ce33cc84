#pragma once

class QString;
class QWidget;

// Hands an address to the system's default handler, as a link the user clicked.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;

    // Whether a handler could be started; what it does with the address is its own business.
    virtual bool Open(QWidget* owner, const QString& address) = 0;
};
