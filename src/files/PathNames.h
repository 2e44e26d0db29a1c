#pragma once
// Pieces of file paths as the program shows and checks them, on the bytes of the path (the
// program's paths are UTF-8). Nothing here touches the disk except where it says so.

#include <string>

// The name after the last '/' ("" for a path ending in '/'), bytes that are not UTF-8 shown as
// U+FFFD.
std::string PathFileName(const std::string &path);
// The text after the last '.' of the file name, as written ("" when there is none).
std::string PathSuffix(const std::string &path);
// "/" separators collapsed, "." parts dropped, ".." parts taken back against the part before
// them (one with nothing before it stays, as in "/../x"), no trailing '/'; "" stays "", a
// relative path that cleans to nothing is ".".
std::string CleanPath(const std::string &path);
// The path joined to the working folder when relative, then cleaned; a trailing '/' stays.
// "" stays "".
std::string AbsolutePath(const std::string &path);
// The folder of AbsolutePath(path): what a message names as the folder a file is written to.
std::string AbsoluteFolder(const std::string &path);
// The path with every symbolic link and ".." resolved, or "" when it does not exist. Reads the
// disk.
std::string CanonicalPath(const std::string &path);
// Whether something exists under the name (a symbolic link to nothing does not) / is a folder
// (also through a link). Read the disk.
bool PathExists(const std::string &path);
bool IsFolder(const std::string &path);
