#pragma once

#include <QByteArray>
#include <QString>
#include <dlfcn.h>
#include <gtest/gtest.h>

// Drives the file fault shim this program runs under (see FileFaultShim.cpp): while one of these
// lives, the call it names fails with the error given on paths matching the pattern.
class InjectedFault {
public:
    InjectedFault(const char* fault, const QString& pattern) {
        qputenv("FUMIKKO_FAULT", fault);
        qputenv("FUMIKKO_FAULT_PATH", pattern.toLocal8Bit());
    }
    ~InjectedFault() {
        qunsetenv("FUMIKKO_FAULT");
        qunsetenv("FUMIKKO_FAULT_PATH");
    }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
};

// The shim must be loaded, or every fault would silently not happen.
inline bool UnderFaultShim() {
    return ::dlsym(RTLD_DEFAULT, "fumikko_file_fault_shim") != nullptr;
}

// The temporary files a save makes beside name in folder.
inline QString TemporaryFilesOf(const QString& folder, const QString& name) {
    return folder + QStringLiteral("/.") + name + QStringLiteral(".*");
}
