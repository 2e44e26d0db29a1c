// Connectors and holes: pin headers in one and two rows at 2.54 mm, screw terminals at 5.0 and
// 5.08 mm, mounting holes for M2.5, M3 and M4 screws.

#include "StarterLibrary.h"

namespace {
constexpr int32_t kPitch = 254;

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Pins along x, pin 1 on the left; in two rows the odd pins lie in the upper row and pin 2 below
// pin 1, as on ribbon-cable connectors. The outline runs half a pitch outside the pin centres;
// a line inside it closes off the cell of pin 1.
void AddHeader(std::vector<TFootprint> &out, int rows, int columns) {
  TFootprint f;
  f.Folder = "Stiftleisten";
  const std::string size = std::to_string(rows) + "x" + TwoDigits(columns);
  f.Name = size;
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r)
      AddPad(f, {c * kPitch, -r * kPitch}, 180, 100, c == 0 && r == 0 ? kSquare : kRound);
  const int32_t h = kPitch / 2;
  const int32_t right = (columns - 1) * kPitch + h, bottom = -(rows - 1) * kPitch - h;
  AddSilkRect(f, -h, h, right, bottom);
  if (rows == 1 && columns > 1)
    AddSilkLine(f, {{h, h}, {h, -h}});
  else if (rows == 2 && columns > 1)
    AddSilkLine(f, {{h, h}, {h, -h}, {-h, -h}});
  else if (rows == 2)
    AddSilkLine(f, {{-h, -h}, {h, -h}});
  f.De = "Stiftleiste " + size + ", Raster 2,54 mm";
  f.En = "Pin header " + size + ", pitch 2.54 mm";
  out.push_back(std::move(f));
}

// Pins along x, the wire entries towards the bottom edge, marked by the line across the front.
void AddScrewTerminal(std::vector<TFootprint> &out, int poles, int32_t pitch) {
  TFootprint f;
  f.Folder = "Schraubklemmen";
  f.Name = "Klemme-" + std::to_string(poles) + "pol-RM" + Mm(pitch, '.');
  for (int k = 0; k < poles; ++k)
    AddPad(f, {k * pitch, 0}, 300, 130, k == 0 ? kSquare : kRound);
  const int32_t left = -pitch / 2, right = (poles - 1) * pitch + pitch / 2;
  AddSilkRect(f, left, 350, right, -450);
  AddSilkLine(f, {{left, -300}, {right, -300}});
  const std::string n = std::to_string(poles);
  f.De = "Schraubklemme " + n + "-polig, Raster " + Mm(pitch, ',') + " mm";
  f.En = "Screw terminal, " + n + " poles, pitch " + Mm(pitch, '.') + " mm";
  out.push_back(std::move(f));
}

// A plated ring round the hole for the screw head, and a ring in the print around it.
void AddMountingHole(std::vector<TFootprint> &out, const std::string &thread, int32_t drill,
                     int32_t ring) {
  TFootprint f;
  f.Folder = "Befestigungsloecher";
  f.Name = thread;
  AddPad(f, {0, 0}, ring, drill, kRound);
  AddSilkArc(f, {0, 0}, ring / 2 + 40, 0, 0);
  f.De = "Befestigungsloch " + thread + ", Bohrung " + Mm(drill, ',') + " mm";
  f.En = "Mounting hole " + thread + ", drill " + Mm(drill, '.') + " mm";
  for (char &ch : f.De)
    if (ch == '.')
      ch = ',';
  out.push_back(std::move(f));
}
} // namespace

void AddConnectorParts(std::vector<TFootprint> &out) {
  for (int rows : {1, 2})
    for (int columns = 1; columns <= 20; ++columns)
      AddHeader(out, rows, columns);
  for (int32_t pitch : {500, 508})
    for (int poles : {2, 3})
      AddScrewTerminal(out, poles, pitch);
  AddMountingHole(out, "M2.5", 270, 500);
  AddMountingHole(out, "M3", 320, 600);
  AddMountingHole(out, "M4", 430, 800);
}
