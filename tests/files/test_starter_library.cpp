// The starter macro library as the build writes it beside the program: every family is there
// with its parts, and every part reads back and holds up as a footprint: pads on the family's
// pitch, holes inside their pads, the print clear of the copper, pin 1 at the origin and marked,
// both description lines.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "FileTestUtil.h"
#include "files/ConfigPaths.h"
#include "files/MacroFile.h"
#include "model/Outline.h"
#include "model/Rounding.h"

namespace {
// What a part's name promises: the pads, and the lattice their centres lie on (distinct columns
// and rows and the step between neighbours). Mounting holes (drill of 2.5 mm and more) count as
// pads but stand off the lattice.
struct TExpect {
  int Pads = 0;
  int Columns = 1;
  int32_t ColumnStep = 0;
  int Rows = 1;
  int32_t RowStep = 0;
  int Holes = 0;
  int32_t MinDrill = 0; // smallest drill diameter of the holes (screw plus play)
  // Where some pins must lie (pin number from 1), for the numbering of parts in two rows.
  std::vector<std::pair<int, TPoint>> Pins = {};
};

int32_t Units(const std::string &mm) { return rnd(std::stod(mm) * 100); }

struct TRule {
  std::string Folder;
  std::regex Name;
  std::function<TExpect(const std::smatch &)> Expect;
};

const std::vector<TRule> &Rules() {
  static const std::vector<TRule> rules = {
      {"IC-DIL", std::regex(R"(DIL-(\d\d)-(7\.62|15\.24))"),
       [](const std::smatch &m) {
         // Counted counter-clockwise: the last pin faces pin 1, pin n/2 + 1 faces pin n/2.
         const int n = std::stoi(m[1]);
         const int32_t row = Units(m[2]), end = -(n / 2 - 1) * 254;
         return TExpect{n, 2, row, n / 2, 254, 0, 0, {{n, {row, 0}}, {n / 2 + 1, {row, end}}}};
       }},
      {"IC-SMD", std::regex(R"(SOIC-(08|14|16))"),
       [](const std::smatch &m) {
         const int n = std::stoi(m[1]);
         const int32_t end = -(n / 2 - 1) * 127;
         return TExpect{n, 2, 540, n / 2, 127, 0, 0, {{n, {540, 0}}, {n / 2 + 1, {540, end}}}};
       }},
      {"Stiftleisten", std::regex(R"(([12])x(0[1-9]|1\d|20))"),
       [](const std::smatch &m) {
         // Along the row; in two rows pin 2 below pin 1, the odd pins above.
         const int r = std::stoi(m[1]), c = std::stoi(m[2]);
         const int32_t last = (c - 1) * 254;
         if (r == 1)
           return TExpect{c, c, 254, 1, 254, 0, 0, {{c, {last, 0}}}};
         return TExpect{
             2 * c, c, 254, 2,
             254,   0, 0,   {{2, {0, -254}}, {2 * c - 1, {last, 0}}, {2 * c, {last, -254}}}};
       }},
      {"Schraubklemmen", std::regex(R"(Klemme-([23])pol-RM(5\.0|5\.08))"),
       [](const std::smatch &m) {
         const int n = std::stoi(m[1]);
         return TExpect{n, n, Units(m[2])};
       }},
      {"Befestigungsloecher", std::regex(R"(M(2\.5|3|4))"),
       [](const std::smatch &m) {
         return TExpect{
             .Pads = 1, .Columns = 0, .Rows = 0, .Holes = 1, .MinDrill = Units(m[1]) + 20};
       }},
      {"Transistoren", std::regex(R"(TO-92|TO-220-stehend)"),
       [](const std::smatch &) {
         return TExpect{3, 3, 254};
       }},
      {"Transistoren", std::regex(R"(TO-220-liegend)"),
       [](const std::smatch &) {
         return TExpect{.Pads = 4, .Columns = 3, .ColumnStep = 254, .Holes = 1, .MinDrill = 320};
       }},
      {"Transistoren", std::regex(R"(SOT-23)"),
       [](const std::smatch &) {
         return TExpect{3, 3, 95, 2, 220};
       }},
      {"Widerstaende", std::regex(R"(R(0204|0207|0309)-RM(5\.08|7\.62|10\.16|12\.7|15\.24))"),
       [](const std::smatch &m) {
         return TExpect{2, 2, Units(m[2])};
       }},
      {"Kondensatoren", std::regex(R"(Elko-D(5|6\.3|8|10)-RM(2\.0|2\.5|3\.5|5\.0))"),
       [](const std::smatch &m) {
         return TExpect{2, 2, Units(m[2])};
       }},
      {"Kondensatoren", std::regex(R"(Keramik-RM(2\.54|5\.08))"),
       [](const std::smatch &m) {
         return TExpect{2, 2, Units(m[1])};
       }},
      {"LEDs", std::regex(R"(LED-(3|5)mm)"),
       [](const std::smatch &) {
         return TExpect{2, 2, 254};
       }},
      {"SMD-Chips", std::regex(R"(0402|0603|0805|1206)"),
       [](const std::smatch &m) {
         static const std::map<std::string, int32_t> distance = {
             {"0402", 100}, {"0603", 160}, {"0805", 200}, {"1206", 320}};
         return TExpect{2, 2, distance.at(m[0])};
       }},
  };
  return rules;
}

// Distinct values must count `count` and follow each other at `step`.
void ExpectLattice(std::set<int32_t> values, int count, int32_t step, const char *axis) {
  EXPECT_EQ(int(values.size()), count) << axis;
  for (auto it = values.begin(); it != values.end() && std::next(it) != values.end(); ++it)
    EXPECT_EQ(*std::next(it) - *it, step) << axis << " after " << *it;
}

bool SquareShape(uint8_t padForm) { return padForm == 3 || padForm == 6 || padForm == 9; }

void CheckFootprint(const std::string &path, const TExpect &e) {
  TMacro m;
  ASSERT_NO_THROW(ReadMacro(m, path, 0));
  EXPECT_EQ(m.Version, 4);
  EXPECT_EQ(MacroBytes(m.Objects, m.Description1, m.Description2), ReadBytes(path));
  // German and English lines.
  EXPECT_FALSE(m.Description1.empty());
  EXPECT_FALSE(m.Description2.empty());
  EXPECT_NE(m.Description1, m.Description2);

  std::vector<const TObjekt *> pads, silk;
  for (const auto &o : m.Objects) {
    if (o->IsPadLike()) {
      pads.push_back(o.get());
      EXPECT_EQ(o->Layer, o->Typ == okPad ? lyCopper2 : lyCopper1);
    } else {
      silk.push_back(o.get());
      EXPECT_EQ(o->Layer, lySilk1);
    }
  }
  ASSERT_EQ(int(pads.size()), e.Pads);
  EXPECT_FALSE(silk.empty());

  // Pin 1 lands on the drop point.
  EXPECT_EQ((TPoint{pads[0]->X, pads[0]->Y}), (TPoint{0, 0}));
  EXPECT_EQ(MacroReferencePoint(m.Objects), (TPoint{0, 0}));

  for (const auto &[pin, at] : e.Pins)
    EXPECT_EQ((TPoint{pads[pin - 1]->X, pads[pin - 1]->Y}), at) << "pin " << pin;

  std::set<int32_t> xs, ys;
  int holes = 0;
  for (const TObjekt *p : pads) {
    if (p->Typ == okPad) {
      EXPECT_GT(p->Dim2, 0);
      EXPECT_GE(p->Dim1 - p->Dim2, 20) << "ring of the pad at " << p->X << ", " << p->Y;
      if (p->Dim2 >= 125) {
        ++holes;
        EXPECT_GE(2 * p->Dim2, e.MinDrill);
        continue;
      }
    }
    xs.insert(p->X);
    ys.insert(p->Y);
  }
  EXPECT_EQ(holes, e.Holes);
  ExpectLattice(xs, e.Columns, e.ColumnStep, "columns");
  ExpectLattice(ys, e.Rows, e.RowStep, "rows");

  // A through-hole pin 1 is square among round pins.
  if (pads[0]->Typ == okPad && e.Pads - e.Holes > 1) {
    EXPECT_TRUE(SquareShape(pads[0]->PadForm));
    for (size_t i = 1; i < pads.size(); ++i)
      EXPECT_FALSE(SquareShape(pads[i]->PadForm)) << "pad " << i + 1;
  }

  // The print keeps 0.2 mm from the copper.
  std::vector<TRegion> copper;
  for (const TObjekt *p : pads)
    copper.push_back(OutlineRegion(*p));
  const TRegion allCopper = TRegion::UniteAll(std::move(copper));
  for (size_t i = 0; i < silk.size(); ++i) {
    const TRegion s = OutlineRegion(*silk[i]);
    EXPECT_FALSE(s.IsEmpty()) << "print object " << i;
    EXPECT_FALSE(s.Grown(20).Intersects(allCopper)) << "print object " << i << " too near a pad";
  }
}
} // namespace

TEST(StarterLibrary, EveryFamilyIsInstalledWithItsParts) {
  const std::string root = MacroLibraryDir();
  ASSERT_FALSE(root.empty()) << "no starter library beside the build";
  const std::map<std::string, int> expected = {{"IC-DIL", 13},
                                               {"IC-SMD", 3},
                                               {"Stiftleisten", 40},
                                               {"Schraubklemmen", 4},
                                               {"Befestigungsloecher", 3},
                                               {"Transistoren", 4},
                                               {"Widerstaende", 6},
                                               {"Kondensatoren", 6},
                                               {"LEDs", 2},
                                               {"SMD-Chips", 4}};
  std::map<std::string, int> found;
  QDirIterator it(QString::fromStdString(root), {"*.lmk"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString folder =
        QDir(QString::fromStdString(root)).relativeFilePath(it.fileInfo().absolutePath());
    const std::string name = it.fileInfo().completeBaseName().toStdString();
    SCOPED_TRACE(file.toStdString());
    ++found[folder.toStdString()];
    const TRule *rule = nullptr;
    std::smatch match;
    for (const TRule &r : Rules())
      if (r.Folder == folder.toStdString() && std::regex_match(name, match, r.Name)) {
        rule = &r;
        break;
      }
    ASSERT_NE(rule, nullptr) << "a part no family rule knows";
    CheckFootprint(file.toStdString(), rule->Expect(match));
  }
  EXPECT_EQ(found, expected);
}
