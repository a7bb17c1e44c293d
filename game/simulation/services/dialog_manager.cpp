/*
 * Turns dialogue records into timeline text and plays it in the shared runtime. A record passes
 * through load_dialog_from_resource and build_text, and create_timeline_from_string then splits
 * the text back into lines. The playing methods fetch the runtime through layout() first, bind the
 * speakers next and start last, since bind() returns early without a runtime. Rewards and diary
 * notes are written into the text as calls below an answer, for the runtime to carry out. The NPC
 * methods give way to a running timeline, while talk_resource does not.
 */
#include "game/simulation/services/dialog_manager.h"

#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/runtime/dialogue_runtime.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/careers/investment_system.h"
#include "game/characters/dialog_data.h"
#include "game/characters/diary_manager.h"
#include "game/interface/game_theme.h"
#include "game/interface/hud/hud.h"
#include "game/interface/warning_text.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(DialogManager);

namespace {

// Keeps empty lines: "a\n\nb" gives "a", "" and "b", "a\n" gives "a" and "", and an empty text
// gives one empty line.
std::vector<String> split_lines(const String& text) {
    std::vector<String> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == String::npos ? String::npos : nl - start));
        if (nl == String::npos) break;
        start = nl + 1;
    }
    return out;
}

// The list holds translation keys. Both ends of the range can be drawn, so three entries need 0 to
// 2, and an empty list has to be caught first because its range would be 0 to -1.
String random_text(const Array& list) {
    if (list.empty()) return String();
    return tr(list[size_t(Random::randi_range(0, int64_t(list.size()) - 1))].to_string());
}

// Ends each line with a break, the last one too, so split_lines later yields one extra empty line
// at the end. No lines at all give an empty text.
String join(const std::vector<String>& lines) {
    String out;
    for (const String& l : lines) out += l + "\n";
    return out;
}

}  // namespace

DialogManager::DialogManager() { set_name("DialogManager"); }

void DialogManager::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->dialog_manager = WeakRef<Node>(this);
}

Ref<DialogueTimeline> DialogManager::create_timeline_from_string(const String& text) const {
    return DialogueTimeline::from_lines(split_lines(text));
}

bool DialogManager::offers_keep_note(const String& path) const {
    GameSystem* gs = GameSystem::get();
    DiaryManager* diary = gs ? gs->diary_manager.get() : nullptr;
    // Without a diary there is nothing to keep the note in, so the choice is not offered.
    return diary && !diary->has_text_note(path);
}

String DialogManager::build_text(const DialogData& d, const String& path) {
    using T = DialogueTimeline;
    const String me = PLAYER_CHARACTER_NAME;
    std::vector<String> lines;
    // Writes both answers, each as a choice line with its body indented below it; the indentation
    // is what ties the body to its choice. A coin toss picks the order, so the right answer has no
    // fixed place.
    auto answers = [&](const String& right, const std::vector<String>& right_body, const String& wrong,
                       const std::vector<String>& wrong_body) {
        auto add = [&](const String& caption, const std::vector<String>& body) {
            lines.push_back(T::choice_line(caption));
            for (const String& b : body) lines.push_back(T::indented(b));
        };
        if (Random::randi_range(0, 1) == 0) {
            add(right, right_body);
            add(wrong, wrong_body);
        } else {
            add(wrong, wrong_body);
            add(right, right_body);
        }
    };
    if (d.type == "self_talk") {
        // Each line of the content becomes a separate line of speech: "A\nB" makes the player
        // speak twice.
        for (const String& l : split_lines(tr(d.content))) lines.push_back(T::text_line(me, l));
        if (d.can_record && offers_keep_note(path)) {
            String keep = tr(WarningText::dialog_keep_note);
            // A choice has to fit on one line of timeline text. A break in the translated caption
            // would be cut there by split_lines, and the rest would become a line of its own.
            for (char& c : keep)
                if (c == '\n') c = ' ';
            lines.push_back(T::choice_line(keep));
            lines.push_back(T::indented(T::call_line(REGISTRY, "keep_text_note", Array{path})));
            lines.push_back(T::choice_line(tr(WarningText::dialog_ok)));
        }
    } else if (d.type == "question") {
        lines.push_back(T::text_line(me, tr(d.content)));
        // The spoken replies are drawn now, while the text is built, so both are settled before
        // the player answers. In each body the reply comes before the reward call.
        answers(tr(d.correct_answer),
                {T::text_line(me, random_text(correct_res_list)), T::call_line(REGISTRY, "correct_answer_reward")},
                tr(d.wrong_answer),
                {T::text_line(me, random_text(wrong_res_list)), T::call_line(REGISTRY, "wrong_answer_reward")});
    } else if (d.type == "chat") {
        lines.push_back(T::text_line(me, tr(d.content)));
        // Unlike a question, a chat has no spoken reply; each answer holds only its reward call.
        answers(tr(d.correct_answer), {T::call_line(REGISTRY, "correct_chat_reward")}, tr(d.wrong_answer),
                {T::call_line(REGISTRY, "wrong_chat_reward")});
    } else if (d.type == "chat_event") {
        for (const String& l : split_lines(tr(d.content))) lines.push_back(T::text_line(me, l));
        // This takes effect while the text is built, not when it is played: asking
        // load_dialog_from_resource for the text alone also sets the option. A record that
        // mentions no investment leaves the earlier option as it was.
        const Variant invest = d.dialog_context.get(DialogData::MENTIONED_INVESTMENT, Variant());
        if (!invest.is_nil()) {
            GameSystem* gs = GameSystem::get();
            if (InvestmentSystem* inv = gs ? gs->investment_system.get() : nullptr)
                inv->mentioned_invest_option = invest;
        }
    }
    return join(lines);
}

String DialogManager::load_dialog_from_resource(const String& path) {
    Ref<DialogData> d = ResourceLoader::load_as<DialogData>(path);
    if (!d.is_valid()) return String();
    // The diary is asked about the note, and later told to keep it, under this one path. The
    // record's own path comes first, and the requested one serves when it has none.
    return build_text(*d, d->get_path().empty() ? path : d->get_path());
}

void DialogManager::bind(const String& character_path, Node* node) {
    DialogueRuntime* runtime = DialogueRuntime::get();
    if (!runtime) return;
    Ref<DialogueCharacter> c = ResourceLoader::load_as<DialogueCharacter>(character_path);
    // Without a record or a name in it, the path itself serves as the name. npc_talk_string works
    // out its speaker by the same rule; change both together, or its line would name a speaker
    // that was not bound.
    const String name = c.is_valid() && !c->character_name.empty() ? c->character_name : character_path;
    runtime->bind_character(name, node, c);
}

namespace {
// Applies the game's look and caption before each play and returns null when there is no runtime,
// which callers must check.
DialogueRuntime* layout(Node* from) {
    DialogueRuntime* r = DialogueRuntime::load_default_layout(from->get_tree());
    if (r) {
        r->bubble_variation = GameTheme::BUBBLE;
        r->name_variation = GameTheme::ACCENT_TEXT;
        r->choice_variation = GameTheme::ACCENT_BUTTON;
        r->advance_caption = DialogManager::ADVANCE_CAPTION;
        // The HUD is drawn above the bubbles: they keep off its top cards.
        SceneTree* tree = from->get_tree();
        // An existing callback is kept. The new one holds a bare pointer to the tree, so it must
        // not be called once the tree is gone.
        if (!r->keep_clear) r->keep_clear = [tree] { return Hud::top_card_rects(tree); };
    }
    return r;
}
}  // namespace

void DialogManager::talk_resource(const String& path, Node* talker) {
    // The text is built before the runtime is checked, so a chat_event records its investment even
    // if nothing can be played.
    const String text = load_dialog_from_resource(path);
    DialogueRuntime* runtime = layout(this);
    if (!runtime) return;
    bind(PLAYER_CHARACTER, talker);
    runtime->start(create_timeline_from_string(text));
}

void DialogManager::player_talk_res(const String& path) {
    GameSystem* gs = GameSystem::get();
    Node* talker = gs ? gs->talker.get() : nullptr;
    if (!talker) return;
    talk_resource(path, talker);
}

void DialogManager::talk_inspire_res(Node* talker) {
    if (inspire_res_list.empty()) return;
    // The upper bound is the last index, which is why the empty list is turned away first.
    talk_resource(inspire_res_list[size_t(Random::randi_range(0, int64_t(inspire_res_list.size()) - 1))].to_string(),
                  talker);
}

void DialogManager::npc_talk_string(const String& content, Node* talker, const String& character_path) {
    // Looks at the current runtime without going through layout(), so a skipped line leaves its
    // settings untouched.
    DialogueRuntime* current = DialogueRuntime::get();
    if (content.empty() || (current && current->is_running())) return;
    DialogueRuntime* runtime = layout(this);
    if (!runtime) return;
    bind(character_path, talker);
    Ref<DialogueCharacter> c = ResourceLoader::load_as<DialogueCharacter>(character_path);
    // The event is filled in directly, not parsed from text, so a colon, a leading dash or a line
    // break in the content is not taken for timeline syntax.
    DialogueEvent line;
    line.kind = DialogueEvent::TEXT;
    line.character = c.is_valid() && !c->character_name.empty() ? c->character_name : character_path;
    line.text = content;
    runtime->start(DialogueTimeline::from_events({line}));
}

void DialogManager::npc_chat_with_player(const String& text, Node* npc_talker, const String& character_path) {
    DialogueRuntime* current = DialogueRuntime::get();
    if (text.empty() || (current && current->is_running())) return;
    DialogueRuntime* runtime = layout(this);
    if (!runtime) return;
    bind(character_path, npc_talker);
    GameSystem* gs = GameSystem::get();
    bind(PLAYER_CHARACTER, gs ? gs->talker.get() : nullptr);
    // Here the text is timeline source and is split into lines, so it must name the two speakers
    // by the names bound above.
    runtime->start(create_timeline_from_string(text));
}

void DialogManager::bind_members(ClassBinder& b) {
    b.property("correct_res_list", &DialogManager::correct_res_list, PROPERTY_NONE);
    b.property("wrong_res_list", &DialogManager::wrong_res_list, PROPERTY_NONE);
    b.property("inspire_res_list", &DialogManager::inspire_res_list, PROPERTY_NONE);
    b.property("correct_res_list2", &DialogManager::correct_res_list2, PROPERTY_NONE);
    b.property("wrong_res_list2", &DialogManager::wrong_res_list2, PROPERTY_NONE);
    b.method("talk_resource", &DialogManager::talk_resource);
    b.method("player_talk_res", &DialogManager::player_talk_res);
    b.method("talk_inspire_res", &DialogManager::talk_inspire_res);
    b.method("npc_talk_string", &DialogManager::npc_talk_string);
    b.method("npc_chat_with_player", &DialogManager::npc_chat_with_player);
    b.method("load_dialog_from_resource", &DialogManager::load_dialog_from_resource);
}

namespace {
// The lists are filled here and not in the constructor. A manager created directly has empty ones:
// its replies would be empty texts and talk_inspire_res would do nothing. The first two lists hold
// translation keys, the third record paths.
Node* make_dialog_manager() {
    auto* m = new DialogManager();
    m->correct_res_list = Array{"DIALOG_CORRECT_1", "DIALOG_CORRECT_2", "DIALOG_CORRECT_3"};
    m->wrong_res_list = Array{"DIALOG_WRONG_1", "DIALOG_WRONG_2", "DIALOG_WRONG_3"};
    m->inspire_res_list = Array{"resource/dialog_data/dialog41", "resource/dialog_data/dialog42"};
    return m;
}
}  // namespace

REGISTER_SCENE("scene/dialog/dialog_manager", false, make_dialog_manager);
