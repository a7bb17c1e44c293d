/*
 * Turns a job's emotion or sleep rate into the key of a matching severity entry and shows it as
 * the label's text.
 */
#include "game/careers/ui/severity_label.h"

#include "game/careers/job_constant.h"
#include "game/simulation/utils/expression_utils.h"

String SeverityLabel::severity_key(const String& effect, double rate) {
    // Only the exact word "sleep" picks the sleep table; any other effect, an empty one included,
    // reads the emotion table.
    const Dictionary& table = effect == "sleep" ? JobConstant::sleep_effect_dict : JobConstant::emotion_effect_dict;
    for (const auto& [key, value] : table)
        if (ExpressionUtils::compare_float_equal(value.to_float(), rate, 0.1)) return key.to_string();
    return String();
}

void SeverityLabel::show_rate(double rate) {
    String key = severity_key(effect, rate);
    if (!key.empty()) set_text(key);
}

void SeverityLabel::bind_members(ClassBinder& b) {
    b.property("effect", &SeverityLabel::effect);
    b.method("show_rate", &SeverityLabel::show_rate);
}

REGISTER_CLASS(SeverityLabel);
