#pragma once
// Gerber X2 file attributes: lines that tell a reader what a file is (copper layer 1 on top, the
// bottom solder mask, the board profile, ...), which program wrote it and when, and that all
// files of a set share one frame. They are put in front of a finished X1 file, so the image is
// the same for readers that ignore them. A drill file carries the same attributes as comments.

#include <cstdint>
#include <string>
#include <vector>

// A moment as the attributes state it: seconds since 1970-01-01 UTC and the local offset from
// UTC in seconds (east positive).
struct TAttributeTime {
  int64_t UnixTime = 0;
  int32_t UtcOffset = 0;
};

// "2026-12-24T16:45:50+01:00": ISO 8601 with the offset, as the creation date attribute wants.
std::string FormatAttributeTime(const TAttributeTime &t);

// The attributes of one file, each as "Name,Field,Field" without the leading ".": e.g.
// {"FileFunction,Copper,L1,Top", "FilePolarity,Positive"}. Fields hold no ',' '*' or '%'.
struct TFileAttributes {
  std::vector<std::string> Attributes;
};

// The attributes every file of a fabrication set carries first: the generating software, the
// creation date and that the files share their coordinates.
TFileAttributes CommonFileAttributes(const TAttributeTime &when);

// "%TF.<attribute>*%" lines (CR LF) in front of the Gerber text.
std::string WithGerberAttributes(const std::string &gerber, const TFileAttributes &a);
// "; #@! TF.<attribute>" comment lines (CR LF) after the first line ("M48") of an Excellon file.
std::string WithDrillAttributes(const std::string &drill, const TFileAttributes &a);
