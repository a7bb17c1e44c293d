// `contenttool catalog`: rebuilds the item and buff catalogues from the record folders of the
// content root, so the game's look-ups by tag and buff agree with the records.
#pragma once

#include "tools/subcommands.h"
