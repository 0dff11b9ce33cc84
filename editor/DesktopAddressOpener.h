#pragma once

#include "editor/AddressOpener.h"

// Opens addresses through the desktop's default handler (a web address in the user's browser).
class DesktopAddressOpener : public AddressOpener {
public:
    bool Open(QWidget* owner, const QString& address) override;
};
