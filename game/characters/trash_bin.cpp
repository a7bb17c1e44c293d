/*
 * Only registers the class; its behaviour is that of Area2D.
 */
#include "game/characters/trash_bin.h"

REGISTER_CLASS(TrashBin);
