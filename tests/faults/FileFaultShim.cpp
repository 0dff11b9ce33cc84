// Injected into a test program with LD_PRELOAD: makes one kind of file call fail on the paths a
// test names, as a failing disk would. Read afresh at every call, so a test can change it between
// cases:
//   FUMIKKO_FAULT       "<call>:<errno name>", the call one of
//                       open      the path is refused (a folder that may not be written)
//                       write     a write fails from its first byte
//                       short     a write at the start of the file writes half and returns, the
//                                 next one fails (a disk that fills up part way)
//                       sync      fsync and fdatasync
//                       close     the descriptor is closed, then the failure reported
//                       rename    either name matching
//   FUMIKKO_FAULT_PATH  an fnmatch pattern ("*" crosses "/") that the path must match; for calls
//                       on a descriptor, the path it was opened with.
// Calls on other paths, and every call while FUMIKKO_FAULT is unset, go through unchanged.

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <limits.h>
#include <stdio.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace {

struct ErrorName {
    const char* name;
    int number;
};

const ErrorName ErrorNames[] = {
    {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EIO", EIO},       {"EXDEV", EXDEV},
    {"EACCES", EACCES}, {"EPERM", EPERM},   {"EROFS", EROFS},   {"ENOENT", ENOENT},
    {"EINVAL", EINVAL}, {"EFBIG", EFBIG},   {"EMLINK", EMLINK},
};

// The errno to fail with when the fault is this call on this path; 0 otherwise.
int faultFor(const char* call, const char* path) {
    const char* fault = std::getenv("FUMIKKO_FAULT");
    const char* pattern = std::getenv("FUMIKKO_FAULT_PATH");
    if (!fault || !pattern || !path) {
        return 0;
    }
    const char* colon = std::strchr(fault, ':');
    if (!colon || std::string(fault, colon) != call || ::fnmatch(pattern, path, 0) != 0) {
        return 0;
    }
    for (const ErrorName& error : ErrorNames) {
        if (std::strcmp(error.name, colon + 1) == 0) {
            return error.number;
        }
    }
    return EIO;
}

std::string pathOf(int descriptor) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, size_t(length)) : std::string();
}

int descriptorFault(const char* call, int descriptor) {
    if (!std::getenv("FUMIKKO_FAULT")) {
        return 0;
    }
    const int saved = errno;
    const int error = faultFor(call, pathOf(descriptor).c_str());
    errno = saved;
    return error;
}

template <typename Function> Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int failWith(int error) {
    errno = error;
    return -1;
}

mode_t modeArgument(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(arguments, int)) : 0;
}

using OpenFunction = int (*)(const char*, int, ...);

// open and open64 alike: both fail as "open", else go on to the real one.
int openUnlessFaulted(OpenFunction next, const char* path, int flags, mode_t mode) {
    if (const int error = faultFor("open", path)) {
        return failWith(error);
    }
    return next(path, flags, mode);
}

} // namespace

extern "C" {

// Lets a test tell that it runs under the shim.
int fumikko_file_fault_shim() {
    return 1;
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    static const auto next = real<OpenFunction>("open");
    return openUnlessFaulted(next, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    static const auto next = real<OpenFunction>("open64");
    return openUnlessFaulted(next, path, flags, mode);
}

ssize_t write(int descriptor, const void* data, size_t size) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    if (const int error = descriptorFault("write", descriptor)) {
        return failWith(error);
    }
    if (const int error = descriptorFault("short", descriptor)) {
        if (size > 1 && ::lseek(descriptor, 0, SEEK_CUR) == 0) {
            return next(descriptor, data, size / 2);
        }
        return failWith(error);
    }
    return next(descriptor, data, size);
}

int fsync(int descriptor) {
    if (const int error = descriptorFault("sync", descriptor)) {
        return failWith(error);
    }
    static const auto next = real<int (*)(int)>("fsync");
    return next(descriptor);
}

int fdatasync(int descriptor) {
    if (const int error = descriptorFault("sync", descriptor)) {
        return failWith(error);
    }
    static const auto next = real<int (*)(int)>("fdatasync");
    return next(descriptor);
}

int close(int descriptor) {
    const int error = descriptorFault("close", descriptor);
    static const auto next = real<int (*)(int)>("close");
    const int result = next(descriptor);
    return error ? failWith(error) : result;
}

int rename(const char* from, const char* to) {
    int error = faultFor("rename", to);
    if (error == 0) {
        error = faultFor("rename", from);
    }
    if (error) {
        return failWith(error);
    }
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

} // extern "C"
