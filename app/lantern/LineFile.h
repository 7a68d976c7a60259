#pragma once

#include <string>
#include <string_view>

namespace lantern {

// A text file written one whole line at a time: each line goes to the file in one write, with
// nothing held back in a buffer, so a run that is stopped, even killed, leaves the lines written
// so far and not the first part of a buffer's worth. A line that cannot be written whole (a full
// disk) is cut back out of a file this opened.
class LineFile {
public:
    // Standard output, until Open names a file.
    LineFile() = default;
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Creates or empties `path` for writing; false, and `error` says why, when it cannot.
    bool Open(const std::string& path, std::string& error);
    // Writes `line` and its end; false once any line could not be written, and for every line after.
    bool Write(std::string_view line);
    // Closes the file; false, and `error` says why, when a line was not written or the file
    // could not be closed.
    bool Close(std::string& error);

private:
    std::string path = "standard output";
    int fd = 1;
    bool owned = false;
    // [Units: bytes] what the file holds when it is our own: whole lines only.
    long long size = 0;
    std::string failure;
};

} // namespace lantern
