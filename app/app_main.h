// The digsite executable: options, then the window, the headless run or the scenario runner.
#pragma once

namespace dig {
int appMain(int argc, char** argv);
}
