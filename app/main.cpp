// grallwick: the game at a terminal or driven by a script. Parses the options, boots
// the session on the data folder and runs console lines until the input ends or the
// game quits. Exit code: 0 after a normal end, non-zero only when the program itself
// fails (bad options, a data folder that cannot be opened or is in use, a quit that
// cannot save).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include "console/console.hpp"
#include "console/options.hpp"
#include "console/quit_signals.hpp"
#include "console/session_recording.hpp"
#include "platform/io/system_clock.hpp"
#include "save_tool/save_tool.hpp"
#include "session/game_session.hpp"
#ifdef GRALLWICK_HAS_WINDOW
#include "window/window_play.hpp"
#endif

namespace {

bool ReadScript(const std::string& path, std::istringstream& into, std::string& why) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    why = "it is a folder";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    why = std::generic_category().message(errno);
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    why = "read error";
    return false;
  }
  into.str(text.str());
  return true;
}

// Plays a recording back in a temporary data folder, each command at its frame.
int Replay(const gw::app::CommandLine& given) {
  using namespace gw::app;
  Recording rec;
  std::string why;
  if (!ReadRecording(given.replay, rec, why)) {
    std::cerr << "grallwick: cannot replay: " << why << '\n';
    return 2;
  }
  if (given.verify && rec.digest.empty()) {
    std::cerr << "grallwick: cannot verify " << given.replay
              << ": it has no final digest (the recorded session did not end)\n";
    return 2;
  }
  std::string pattern =
      (std::filesystem::temp_directory_path() / "grallwick-replay-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::cerr << "grallwick: cannot make a temporary data folder\n";
    return 1;
  }
  const std::filesystem::path dir = pattern;
  struct Cleanup {
    std::filesystem::path dir;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } cleanup{dir};
  if (!PlantStore(rec, dir, why)) {
    std::cerr << "grallwick: cannot replay: " << why << '\n';
    return 1;
  }
  std::string problem;
  const SessionOptions options = ResolveOptions(ReplayLine(rec, dir), false, problem);
  GameSession session(options, std::cout);
  Console console;
  InstallRegisteredCommands(console, session);
  session.Boot();
  std::string script;
  for (const auto& c : rec.commands) script += c.line + '\n';
  std::istringstream in(script);
  std::size_t next = 0;
  bool diverged = false;
  // Each command waits for its frame; a game that is already past it has gone another
  // way than the recorded one.
  auto runTo = [&](long frame) {
    if (session.frame() > frame) diverged = true;
    if (session.frame() < frame) session.RunFrames(static_cast<int>(frame - session.frame()));
  };
  ConsoleRun run;
  run.beforeCommand = [&](const std::string&) {
    if (next < rec.commands.size()) runTo(rec.commands[next++].frame);
  };
  run.atEnd = [&] {
    if (rec.endFrame >= 0) runTo(rec.endFrame);
  };
  const int status = RunConsole(session, console, in, std::cout, run);
  const std::string digest = StateDigest(session, console);
  std::cout << "digest " << digest << '\n';
  if (!given.verify) return status;
  if (diverged || digest != rec.digest) {
    std::cerr << "grallwick: the replay differs from the recording: digest " << digest
              << ", recorded " << rec.digest << (diverged ? " (a command came late)" : "") << '\n';
    return 1;
  }
  std::cout << "Replay verified: the final state matches the recording.\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace gw::app;
  CommandLine line;
  SaveToolLine saveLine;
  if (const std::optional<int> status = ParseCommandLine(argc, argv, line, saveLine))
    return *status;

  try {
    if (saveLine.command != SaveCommand::None) {
      // The tool never starts the game: only the data folder and the offset that
      // dates are shown at come from the game's options.
      std::string problem;
      const SessionOptions options = ResolveOptions(line, false, problem);
      if (!problem.empty()) {
        std::cerr << "grallwick: " << problem << '\n';
        return 2;
      }
      const int utc = options.utcOffsetMinutes ? *options.utcOffsetMinutes
                                               : gw::SystemClock::SystemUtcOffsetMinutes();
      return RunSaveTool(saveLine, options.dataDir, utc, std::cout, std::cerr);
    }
    if (!line.replay.empty()) return Replay(line);
    SessionRecorder recorder;
    if (!line.record.empty()) {
      std::string why;
      if (!recorder.Start(line.record, line, why)) {
        std::cerr << "grallwick: cannot record: " << why << '\n';
        return 2;
      }
    }
    const bool terminalIn = ::isatty(STDIN_FILENO) == 1;
    const bool terminalOut = ::isatty(STDOUT_FILENO) == 1;
    // A person types at the terminal: prompt, and let loading run on by itself.
    const bool interactiveIn = terminalIn && line.script.empty();
    std::string problem;
    SessionOptions options = ResolveOptions(line, interactiveIn && terminalOut, problem);
    if (!problem.empty()) {
      std::cerr << "grallwick: " << problem << '\n';
      return 2;
    }
    for (const std::string& w : OptionWarnings(line))
      std::cerr << "grallwick: warning: " << w << '\n';
    // The whole script is read first: a folder or an unreadable file is a failure of
    // the run, not an empty script.
    std::istringstream script;
    if (!line.script.empty()) {
      std::string why;
      if (!ReadScript(line.script, script, why)) {
        std::cerr << "grallwick: cannot read script " << line.script << ": " << why << '\n';
        return 2;
      }
    }

    // The window opens before the game starts: without a display the run ends here,
    // having written nothing to the data folder.
#ifdef GRALLWICK_HAS_WINDOW
    std::unique_ptr<WindowPlay> window;
    if (line.window) {
      std::string why;
      window = WindowPlay::Open(why);
      if (!window) {
        std::cerr << "grallwick: cannot open a window: " << why << '\n';
        return 3;
      }
    }
#else
    if (line.window) {
      std::cerr << "grallwick: this build has no window (it was configured with "
                   "-DGRALLWICK_WINDOW=OFF or without SDL2 and OpenGL)\n";
      return 3;
    }
#endif

    InstallQuitSignals();
    GameSession session(options, std::cout);
    Console console;
    InstallRegisteredCommands(console, session);
#ifdef GRALLWICK_HAS_WINDOW
    if (window) window->Attach(session, console);
#endif
    session.Boot();

    ConsoleRun run;
    run.interactive = interactiveIn;
    run.scriptName = line.script;
    run.strict = line.strict;
    if (!line.record.empty()) {
      run.beforeCommand = [&](const std::string& text) { recorder.Command(session.frame(), text); };
      run.atEnd = [&] { recorder.End(session.frame()); };
    }
    // In a window the terminal is not read: the script (if any) plays, then the
    // window plays on until it is closed.
    std::istringstream nothing;
    std::istream* in = line.script.empty() ? &std::cin : static_cast<std::istream*>(&script);
#ifdef GRALLWICK_HAS_WINDOW
    if (window) {
      run.interactive = false;
      if (line.script.empty()) in = &nothing;
      run.afterInput = [&window] { window->PlayLive(); };
    }
#endif
    const int status = RunConsole(session, console, *in, std::cout, run);
    // The quit has saved. A store that still refuses the write means progress is
    // lost: the program failed at its job.
    if (!session.world().settings().Save()) {
      std::cerr << "grallwick: quit without saving: " << session.world().settings().writeError()
                << '\n';
      return 1;
    }
    if (!line.record.empty() && !recorder.Finish(StateDigest(session, console))) {
      std::cerr << "grallwick: the recording " << line.record << " could not be written whole\n";
      return 1;
    }
    return status;
  } catch (const DataFolderError& e) {
    std::cerr << "grallwick: " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "grallwick: " << e.what() << '\n';
    return 1;
  }
}
