#pragma once

#include <QString>

// An exclusive lock on a file, held for as long as this object lives. The system releases it
// when the process ends in any way (a crash or a kill included), so a lock that can be taken
// always means its last holder is gone: no guess from process ids or names, which another
// program may have taken over since.
class InstanceLock {
public:
    explicit InstanceLock(const QString& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock if nobody holds it; never waits.
    bool tryLock();
    bool isLocked() const { return descriptor_ >= 0; }
    // Lets go of the lock and removes its file.
    void release();

private:
    QString path_;
    int descriptor_ = -1;
};
