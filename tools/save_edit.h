// contenttool save-edit: the save-file editor on the command line.
//   save-edit [--user-dir DIR] minus_hour [--m-hour H]
//   save-edit [--user-dir DIR] set KEY=VALUE... [--where KEY=VALUE...]
// A set value is read as the type of the field it replaces (a whole number for a whole field,
// the text as it stands for a text); one that does not read as that type is an error and the
// file is left as it was. --where values are JSON, or text when they are not.
#pragma once

#include "tools/subcommands.h"

int run_save_edit(const SubcommandArgs& args);
