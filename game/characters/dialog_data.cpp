/*
 * Registers DialogData and binds each field of a dialogue record under the member's own name, for
 * access by text key.
 */
#include "game/characters/dialog_data.h"

void DialogData::bind_members(ClassBinder& b) {
    b.property("did", &DialogData::did);
    b.property("content", &DialogData::content);
    b.property("type", &DialogData::type);
    b.property("correct_answer", &DialogData::correct_answer);
    b.property("wrong_answer", &DialogData::wrong_answer);
    b.property("can_record", &DialogData::can_record);
    b.property("dialog_context", &DialogData::dialog_context);
}

REGISTER_CLASS(DialogData);
