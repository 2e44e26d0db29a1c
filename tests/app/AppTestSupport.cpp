#include "AppTestSupport.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>
#include <cstdlib>

#include "app/Unit1.h"
#include "model/StrokeFont.h"

void BuildExampleDocument(TDocument &doc) {
  InitDocument(doc);
  doc.Cur.Width = 8000;
  doc.Cur.Height = 5000;
  doc.Cur.Zoom = 0.11;
  TObjektList &list = *doc.CurObjects;
  auto add = [&list](std::unique_ptr<TObjekt> o) -> TObjekt * {
    o->Clearance = kDefaultClearance;
    list.push_back(std::move(o));
    return list.back().get();
  };
  // Through-plated pads: a pad on copper 2 with its twin on copper 1.
  auto pad = [&](int x, int y, uint8_t shape) {
    TObjekt *a = add(NewPad({x, y}, 90, 40, 3, shape));
    TObjekt *b = add(NewPad({x, y}, 90, 40, 1, shape));
    a->Partner = b;
    b->Partner = a;
    return a;
  };
  TObjekt *p1 = pad(1000, -1000, 1);
  TObjekt *p2 = pad(3540, -1000, 2);
  TObjekt *p3 = pad(1000, -3500, 3);
  TObjekt *p4 = pad(6000, -3500, 6);
  // Tracks on both copper sides.
  TObjekt *t1 = add(NewTrack(80, 3));
  AddPoint(*t1, {1000, -1000});
  AddPoint(*t1, {2000, -1000});
  AddPoint(*t1, {2540, -1500});
  AddPoint(*t1, {3540, -1000});
  TObjekt *t2 = add(NewTrack(120, 1));
  AddPoint(*t2, {1000, -3500});
  AddPoint(*t2, {1000, -2500});
  AddPoint(*t2, {3540, -2500});
  AddPoint(*t2, {3540, -1000});
  // SMD pads on copper 1 and a track between them.
  TObjekt *s1 = add(NewSmdPad({5000, -1200}, 90, 180, 1));
  TObjekt *s2 = add(NewSmdPad({5500, -1200}, 90, 180, 1));
  add(NewSmdPad({6000, -1200}, 90, 180, 1));
  TObjekt *t3 = add(NewTrack(40, 1));
  AddPoint(*t3, {5000, -1200});
  AddPoint(*t3, {5000, -2000});
  AddPoint(*t3, {5500, -2000});
  AddPoint(*t3, {5500, -1200});
  // Rubberband connections still to be laid.
  p3->Connections.push_back(p4);
  p4->Connections.push_back(p3);
  s2->Connections.push_back(p2);
  p2->Connections.push_back(s2);
  (void)p1;
  (void)s1;
  // A ring, a filled zone and a text on the silkscreen of side 2.
  add(NewCircle({6500, -2200}, 400, 330, 0, 3));
  TObjekt *z = add(NewZone(40, 1));
  for (TPoint p :
       {TPoint{300, -4700}, TPoint{2500, -4700}, TPoint{2500, -4100}, TPoint{300, -4100}})
    AddPoint(*z, p);
  TObjekt *text =
      add(NewText({3000, -4400}, "Platorix", false, false, 4, 0, tsNormal, twNormal, 250));
  GenerateTextStrokes(*text, kDefaultClearance);
  doc.ProjectTitle = "Example";
  doc.ProjectAuthor = "Platorix";
  doc.Modified = false;
}

TAppFixture::TAppFixture() {
  oldConfig_ = qgetenv("PLATORIX_CONFIG_DIR");
  qputenv("PLATORIX_CONFIG_DIR", dir_.path().toLocal8Bit());
  Dialogs::MessageHook = [this](const TMessage &m) {
    Messages.push_back(m);
    if (!Answers.empty()) {
      auto a = Answers.front();
      Answers.erase(Answers.begin());
      return a;
    }
    for (auto b : {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::No})
      if (m.Buttons & b)
        return b;
    return QMessageBox::NoButton;
  };
  Dialogs::FileHook = [this](bool save, const QString &start, const QString &) {
    FileStarts.push_back({save, start});
    if (FileAnswers.empty())
      return QString();
    QString p = FileAnswers.front();
    FileAnswers.erase(FileAnswers.begin());
    return p;
  };
  Dialogs::ExecHook = [this](QDialog &d) {
    return OnDialog ? OnDialog(d) : int(QDialog::Rejected);
  };
  Dialogs::HelpHook = [this](const QUrl &url) { HelpPages.push_back(url.toString()); };
}

TAppFixture::~TAppFixture() {
  Dialogs::MessageHook = nullptr;
  Dialogs::FileHook = nullptr;
  Dialogs::ExecHook = nullptr;
  Dialogs::HelpHook = nullptr;
  if (oldConfig_.isEmpty())
    qunsetenv("PLATORIX_CONFIG_DIR");
  else
    qputenv("PLATORIX_CONFIG_DIR", oldConfig_);
}

QString TAppFixture::File(const QString &name) const { return QDir(dir_.path()).filePath(name); }

void TAppFixture::SetLanguage(int language) {
  QFile f(File("SPRACHE.INI"));
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(QString("[Sprache]\r\nSprache=%1\r\n").arg(language).toLatin1());
}

std::unique_ptr<TForm1> TAppFixture::MakeForm(const QStringList &args) {
  auto form = std::make_unique<TForm1>(args, false);
  form->show();
  QTest::qWait(20);                  // the first show opens the command-line file
  QCoreApplication::processEvents(); // what the opening asked of the event loop
  return form;
}
