#pragma once

#include "editor/AddressOpener.h"

#include <QString>
#include <QStringList>

// Records the addresses it is asked to open instead of starting a browser; a test can make it
// find no browser to start.
class FakeAddressOpener : public AddressOpener {
public:
    bool Open(QWidget*, const QString& address) override {
        opened_.append(address);
        return starts_;
    }

    const QStringList& opened() const { return opened_; }
    // From now on every address fails to open, as on a system without a browser.
    void findNoBrowser() { starts_ = false; }

private:
    QStringList opened_;
    bool starts_ = true;
};
