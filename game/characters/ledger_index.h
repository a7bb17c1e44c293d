// What the player's ledgers share: reading a starting index shipped under the content root, and
// the proxy save record through which each ledger is saved as a part of the player.
#pragma once

#include "engine/core/variant.h"

class Node;

// The object in content/<path>.json, or an empty dictionary with a warning naming the file when
// it is missing or not a JSON object.
Dictionary read_ledger_index(const String& path);
// The same with every value made a whole number (the course and job ledgers).
Dictionary read_whole_number_index(const String& path);

// A proxy record addressing GameSystem's player part proxy_prop ("player.job_progress").
Dictionary ledger_save_record(const String& proxy_prop);
// Makes a player part a saved scene of its own: gives it its scene path and puts it in the save
// group.
void join_save_group(Node* ledger, const String& scene_path);
