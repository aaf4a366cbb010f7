// grallwick: the game at a terminal or driven by a script. Parses the options, boots
// the session on the data folder and runs console lines until the input ends or the
// game quits. Exit code: 0 after a normal end, non-zero only when the program itself
// fails (bad options, a data folder that cannot be opened or is in use, a quit that
// cannot save).
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "console/console.hpp"
#include "console/options.hpp"
#include "session/game_session.hpp"

int main(int argc, char** argv) {
  using namespace gw::app;
  CLI::App cli{"Grallwick: the open-world hero game, played from the console"};
  CommandLine line;
  DescribeOptions(cli, line);
#ifdef GRALLWICK_VERSION
  cli.set_version_flag("--version", std::string("grallwick ") + GRALLWICK_VERSION);
#endif
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }

  try {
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
    std::ifstream script;
    if (!line.script.empty()) {
      script.open(line.script);
      if (!script) {
        std::cerr << "grallwick: cannot read script " << line.script << '\n';
        return 2;
      }
    }

    GameSession session(options, std::cout);
    Console console;
    InstallRegisteredCommands(console, session);
    session.Boot();

    ConsoleRun run;
    run.interactive = interactiveIn;
    run.scriptName = line.script;
    run.strict = line.strict;
    std::istream& in = line.script.empty() ? std::cin : static_cast<std::istream&>(script);
    const int status = RunConsole(session, console, in, std::cout, run);
    // The quit has saved. A store that still refuses the write means progress is
    // lost: the program failed at its job.
    if (!session.world().settings().Save()) {
      std::cerr << "grallwick: quit without saving: " << session.world().settings().writeError()
                << '\n';
      return 1;
    }
    return status;
  } catch (const std::exception& e) {
    std::cerr << "grallwick: " << e.what() << '\n';
    return 1;
  }
}
