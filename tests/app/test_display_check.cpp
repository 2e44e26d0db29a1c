// Without a display the editor says so in the chosen language, points to platorix-cli and ends
// with exit status 1, instead of Qt's abort about its platform plugin.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <map>
#include <string>

#include "AppTestSupport.h"
#include "app/DisplayCheck.h"
#include "files/ConfigPaths.h"
#include "view/RuntimeFolderNotice.h"

namespace {
struct TEditorRun {
  int Status = -1; // -1: crashed or did not end within a minute
  QString Err;
};

TEditorRun RunEditor(const std::map<QString, QString> &set, const QString &configDir) {
  auto env = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(name);
  for (const auto &[name, value] : set)
    env.insert(name, value);
  env.insert("PLATORIX_CONFIG_DIR", configDir);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(PLATORIX_EDITOR_PATH, {});
  TEditorRun r;
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.Err = QString::fromUtf8(p.readAllStandardError());
  return r;
}
} // namespace

TEST(DisplayCheck, DisplayNamedByTheVariablesThePlatformNeeds) {
  struct TCase {
    std::map<std::string, std::string> Env;
    bool Named;
  };
  const TCase cases[] = {
      {{}, false},
      {{{"DISPLAY", ""}}, false},
      {{{"DISPLAY", ":0"}}, true},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
      {{{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, true},
      {{{"QT_QPA_PLATFORM", "xcb"}}, false},
      {{{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false},
      {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, true},
      {{{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":1"}}, false},
      {{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":1"}}, true},
      {{{"QT_QPA_PLATFORM", "wayland-egl"}, {"WAYLAND_DISPLAY", "w"}}, true},
  };
  for (const TCase &c : cases) {
    const bool named = DisplayNamed([&c](const char *name) -> const char * {
      auto it = c.Env.find(name);
      return it == c.Env.end() ? nullptr : it->second.c_str();
    });
    std::string shown;
    for (const auto &[k, v] : c.Env)
      shown += k + "=" + v + " ";
    EXPECT_EQ(named, c.Named) << shown;
  }
}

TEST(DisplayCheck, EditorWithoutDisplayPointsToTheCliInTheChosenLanguage) {
  TAppFixture fx;
  struct TCase {
    std::map<QString, QString> Env;
    int Language;
    QString Expected;
  };
  const TCase cases[] = {
      {{}, 0, "Keine Anzeige gefunden"},
      {{}, 1, "no display found"},
      // A display that is named but cannot be opened: Qt's fatal start failure is caught.
      {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":917"}}, 1, "cannot open the display \":917\""},
      {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":917"}}, 0, "Die Anzeige \":917\" kann nicht"},
  };
  for (const TCase &c : cases) {
    fx.SetLanguage(c.Language);
    const TEditorRun r = RunEditor(c.Env, fx.Dir());
    EXPECT_EQ(r.Status, 1) << r.Err.toStdString();
    EXPECT_TRUE(r.Err.contains(c.Expected)) << r.Err.toStdString();
    EXPECT_TRUE(r.Err.contains("platorix-cli --help")) << r.Err.toStdString();
    EXPECT_FALSE(r.Err.contains("platform plugin")) << r.Err.toStdString();
    EXPECT_FALSE(r.Err.contains("XDG_RUNTIME_DIR")) << r.Err.toStdString();
  }
}

// Without a desktop session Qt tells on every start that XDG_RUNTIME_DIR is unset; the program
// keeps that notice off standard error and lets every other message through.
TEST(DisplayCheck, RuntimeFolderNoticeIsQuietOtherMessagesPass) {
  QuietRuntimeFolderNotice();
  const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
  qunsetenv("XDG_RUNTIME_DIR");
  testing::internal::CaptureStderr();
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  qWarning("a warning of the program");
  const std::string err = testing::internal::GetCapturedStderr();
  if (!old.isEmpty())
    qputenv("XDG_RUNTIME_DIR", old);
  EXPECT_FALSE(runtime.isEmpty());
  EXPECT_EQ(err.find("XDG_RUNTIME_DIR"), std::string::npos) << err;
  EXPECT_NE(err.find("a warning of the program"), std::string::npos) << err;
}
