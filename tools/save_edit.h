// contenttool save-edit: the save-file editor on the command line.
//   save-edit [--user-dir DIR] minus_hour [--m-hour H]
//   save-edit [--user-dir DIR] set KEY=VALUE... [--where KEY=VALUE...]
// Values are JSON (1, 2.5, true, "text", [..], {..}); anything else is taken as text.
#pragma once

#include "tools/subcommands.h"

int run_save_edit(const SubcommandArgs& args);
