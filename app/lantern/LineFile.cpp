#include "lantern/LineFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace lantern {

LineFile::~LineFile() {
    if (owned) {
        close(fd);
    }
}

bool LineFile::Open(const std::string& file, std::string& error) {
    int opened = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (opened < 0) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    if (owned) {
        close(fd);
    }
    path = file;
    fd = opened;
    owned = true;
    size = 0;
    failure.clear();
    return true;
}

bool LineFile::Write(std::string_view line) {
    if (!failure.empty()) {
        return false;
    }
    std::string whole;
    whole.reserve(line.size() + 1);
    whole.append(line).push_back('\n');
    size_t done = 0;
    while (done < whole.size()) {
        ssize_t count = write(fd, whole.data() + done, whole.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            failure = count < 0 ? std::strerror(errno) : "the file took none of a line";
            // A part line would read as a damaged record, so a file of our own is cut back to
            // its last whole line. Standard output is left alone: it may hold more than ours.
            if (done > 0 && owned && ftruncate(fd, size) != 0) {
                failure += ", and part of a line stays at its end";
            }
            return false;
        }
        done += static_cast<size_t>(count);
    }
    size += static_cast<long long>(whole.size());
    return true;
}

bool LineFile::Close(std::string& error) {
    bool closed = true;
    if (owned) {
        closed = close(fd) == 0;
        owned = false;
    }
    if (!failure.empty()) {
        error = "cannot write " + path + ": " + failure;
        return false;
    }
    if (!closed) {
        error = "cannot finish writing " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace lantern
