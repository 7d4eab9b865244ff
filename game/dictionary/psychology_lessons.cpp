/*
 * Loads the psychology lessons of ten tracks into a bank indexed by sentence and by id, and builds
 * a localised explanation for a lesson. The bank is filled once by load; after that
 * lesson_by_sentence hands out copies. psychology_lesson_meaning picks concepts from a lesson's
 * text, translates them through the concept table or the caller's meaning callback, and sets them
 * into fixed sentence templates. The tables share one column order, that of kLanguageCodes, so a
 * language added there needs a new cell in each row.
 */
#include "game/dictionary/psychology_lessons.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

namespace {

// Cells in the order of kLanguageCodes.
using Row = std::array<std::string_view, 13>;

// Returns an empty view for an unknown language code; callers use that, like an empty cell, as the
// signal to fall back.
std::string_view cell_of(const Row& row, std::string_view lang) {
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i)
        if (kLanguageCodes[i] == lang) return row[i];
    return {};
}

// Scanned in this order when concepts are picked from a lesson.
const std::vector<std::pair<std::string_view, Row>>& concept_table() {
    // Names are lower case with plain spaces, because lookups reduce their text to that form
    // before comparing. The first cell is the English text and stands in when a language has no
    // cell. Row order matters too: a lesson that matches more than five concepts keeps the
    // earliest rows.
    static const std::vector<std::pair<std::string_view, Row>> rows{
        {"support", {"support", "حمایت", "دعم", "soutien", "apoyo", "Unterstützung", "destek", "поддержка", "підтримка", "支持", "支え", "सहारा", "지지"}},
        {"respect", {"respect", "احترام", "احترام", "respect", "respeto", "Respekt", "saygı", "уважение", "повага", "尊重", "尊重", "सम्मान", "존중"}},
        {"patience", {"patience", "صبر", "صبر", "patience", "paciencia", "Geduld", "sabır", "терпение", "терпіння", "耐心", "忍耐", "धैर्य", "인내"}},
        {"repair", {"repair", "ترمیم رابطه", "إصلاح العلاقة", "réparation", "reparación", "Wiedergutmachung", "onarım", "примирение", "примирення", "修复关系", "関係の修復", "रिश्ता सुधारना", "관계 회복"}},
        {"confidence", {"confidence", "اعتماد به نفس", "الثقة بالنفس", "confiance en soi", "confianza", "Selbstvertrauen", "özgüven", "уверенность", "впевненість", "自信", "自信", "आत्मविश्वास", "자신감"}},
        {"communication", {"communication", "ارتباط", "التواصل", "communication", "comunicación", "Kommunikation", "iletişim", "общение", "спілкування", "沟通", "コミュニケーション", "संवाद", "소통"}},
        {"effort", {"effort", "تلاش", "الجهد", "effort", "esfuerzo", "Anstrengung", "çaba", "старание", "старання", "努力", "努力", "मेहनत", "노력"}},
        {"responsibility", {"responsibility", "مسئولیت", "المسؤولية", "responsabilité", "responsabilidad", "Verantwortung", "sorumluluk", "ответственность", "відповідальність", "责任", "責任", "ज़िम्मेदारी", "책임"}},
        {"listening", {"listening", "گوش دادن", "الإصغاء", "écoute", "escucha", "Zuhören", "dinleme", "умение слушать", "уміння слухати", "倾听", "聞くこと", "सुनना", "경청"}},
        {"growth", {"growth", "رشد", "النمو", "croissance", "crecimiento", "Wachstum", "gelişim", "рост", "зростання", "成长", "成長", "विकास", "성장"}},
        {"wisdom", {"wisdom", "خرد", "الحكمة", "sagesse", "sabiduría", "Weisheit", "bilgelik", "мудрость", "мудрість", "智慧", "知恵", "बुद्धिमानी", "지혜"}},
        {"reflection", {"reflection", "تأمل", "التأمل", "réflexion", "reflexión", "Nachdenken", "düşünme", "размышление", "роздуми", "反思", "ふりかえり", "चिंतन", "성찰"}},
        {"emotional safety", {"emotional safety", "امنیت عاطفی", "الأمان العاطفي", "sécurité émotionnelle", "seguridad emocional", "emotionale Sicherheit", "duygusal güven", "эмоциональная безопасность", "емоційна безпека", "情感安全", "心の安心", "भावनात्मक सुरक्षा", "정서적 안정"}},
        {"planning", {"planning", "برنامه‌ریزی", "التخطيط", "planification", "planificación", "Planung", "planlama", "планирование", "планування", "计划", "計画", "योजना बनाना", "계획"}},
        {"practice", {"practice", "تمرین", "الممارسة", "pratique", "práctica", "Übung", "pratik", "практика", "практика", "练习", "練習", "अभ्यास", "연습"}},
    };
    return rows;
}

const std::unordered_map<std::string_view, Row>& labels() {
    // The English cells are empty on purpose of the lookup: psychology_label then builds the label
    // from the key itself.
    static const std::unordered_map<std::string_view, Row> rows{
        {"lesson_meaning", {"", "معنی درس", "معنى الدرس", "Sens de la leçon", "Significado de la lección", "Bedeutung der Lektion", "Dersin anlamı", "Смысл урока", "Зміст уроку", "课文意思", "レッスンの意味", "पाठ का अर्थ", "수업의 뜻"}},
        {"main_idea", {"", "ایدهٔ اصلی", "الفكرة الرئيسية", "Idée principale", "Idea principal", "Hauptgedanke", "Ana fikir", "Главная мысль", "Головна думка", "主要意思", "大切なこと", "मुख्य विचार", "핵심 생각"}},
        {"practice", {"", "تمرین", "التطبيق", "Exercice", "Práctica", "Übung", "Uygulama", "Практика", "Практика", "练习", "やってみよう", "अभ्यास", "실천"}},
        {"concepts", {"", "مفاهیم", "المفاهيم", "Notions", "Conceptos", "Begriffe", "Kavramlar", "Понятия", "Поняття", "概念", "キーワード", "अवधारणाएँ", "개념"}},
    };
    return rows;
}

// The first line's sentence: "{W}" the main word, "{C}" the concept line.
const Row kAboutLine{"", "این پیام دربارهٔ «{W}» است و یاد می‌دهد که {C} با تمرین کوچک روزانه قوی‌تر می‌شود.",
                     "هذه الرسالة عن «{W}» وتعلّم أن {C} يقوى بالممارسة اليومية الصغيرة.",
                     "ce message parle de « {W} » et montre que {C} se renforce par une petite pratique chaque jour.",
                     "este mensaje trata de «{W}» y enseña que {C} se fortalece con una pequeña práctica diaria.",
                     "diese Botschaft handelt von „{W}“ und zeigt, dass {C} mit kleiner täglicher Übung stärker wird.",
                     "bu mesaj \"{W}\" hakkındadır ve {C} kavramının küçük günlük pratikle güçlendiğini öğretir.",
                     "это послание о «{W}» и учит, что {C} крепнет от небольшой ежедневной практики.",
                     "це послання про «{W}» і вчить, що {C} міцніє від невеликої щоденної практики.",
                     "这段话讲的是“{W}”，告诉我们{C}会通过每天的小练习变得更强。",
                     "このメッセージは「{W}」についてで、{C}は毎日の小さな練習で強くなることを教えます。",
                     "यह संदेश \"{W}\" के बारे में है और सिखाता है कि {C} रोज़ के छोटे अभ्यास से मज़बूत होता है।",
                     "이 메시지는 \"{W}\"에 관한 것이고, {C}은(는) 매일의 작은 연습으로 더 강해진다고 알려 줘요."};
// Heads the optional last line of an explanation. English has no cell because an English
// explanation is the bare sentence.
const Row kWordByWord{"", "کلمه به کلمه", "كلمة بكلمة", "Mot à mot", "Palabra por palabra", "Wort für Wort", "Kelime kelime",
                      "Дословно", "Дослівно", "逐词", "ことばごと", "शब्दशः", "낱말별로"};

// ": " after a label; " : " in French; Chinese and Japanese end the first
// line's label with the full-width colon.
std::string labelled(std::string_view label, std::string_view lang, bool first_line = false) {
    if (lang == "fr") return std::string(label) + " : ";
    if (first_line && (lang == "zh" || lang == "ja")) return std::string(label) + "：";
    return std::string(label) + ": ";
}

std::string trimmed_text(const eng::Dictionary& d, std::string_view key) { return eng::trim(text_value(d.get(key))); }

// Treats a missing or wrongly typed list as empty, so the loading loops simply pass over it.
eng::Array list_of(const eng::Variant& v) { return v.is_array() ? v.as_array() : eng::Array(); }

}  // namespace

// Each name serves as both folder and file prefix, as in "growth/growth_lessons.json". The order
// also settles clashes: a sentence found in two tracks ends up with the later track's lesson.
const std::vector<std::string_view>& psychology_tracks() {
    static const std::vector<std::string_view> tracks{"parenting", "growth", "career", "education", "communication",
                                                      "financial", "resilience", "teen", "adult", "pre_marriage"};
    return tracks;
}

void PsychologyLessonBank::load(bool enabled, const std::string& root, const std::string& legacy_root) {
    if (attempted_) return;
    // Set before the enabled check, so the first call decides for good: after load(false, ...) a
    // later load(true, ...) does nothing.
    attempted_ = true;
    if (!enabled) return;
    for (const std::string_view track_view : psychology_tracks()) {
        const std::string track(track_view);
        const std::string relative_name = track + "/" + track + "_lessons.json";
        std::string packaged;
        std::optional<std::string> path;
        // The root is tried before the legacy root for each track separately, so a bank may draw
        // tracks from both.
        for (const std::string* base : {&root, &legacy_root}) {
            std::string candidate = *base;
            if (!candidate.empty() && candidate.back() != '/') candidate += '/';
            candidate += relative_name;
            path = eng::files::resolve_resource_path(candidate);
            if (path && eng::files::is_file(*path)) {
                // Keeps the path as it was before resolving; this is what lessons report as
                // dictionary_source_path.
                packaged = candidate;
                break;
            }
            // A path that resolved but is not a file must be dropped, or the test after the loop
            // would take it for a find.
            path.reset();
        }
        if (!path) continue;
        const auto text = eng::files::read_text(*path);
        const eng::JsonParseResult parsed = text ? eng::json_parse(*text) : eng::JsonParseResult{};
        // A file that can't be read or parsed costs its own track alone; the others still load,
        // and no count is stored for it.
        if (!parsed.ok || !parsed.value.is_dictionary()) continue;
        const eng::Dictionary& file = parsed.value.as_dictionary();
        // The file may name its track differently. That name goes into "track", while "track_key"
        // and the id index keep the name from psychology_tracks, so ids don't depend on the file's
        // wording.
        const std::string file_track = file.has("track") ? trimmed_text(file, "track") : track;
        const std::string title = file.has("track_title") ? trimmed_text(file, "track_title") : title_form(track);
        std::int64_t count = 0;
        for (const eng::Variant& module_value : list_of(file.get("modules"))) {
            if (!module_value.is_dictionary()) continue;
            const eng::Dictionary& module = module_value.as_dictionary();
            for (const eng::Variant& lesson_value : list_of(module.get("lessons"))) {
                if (!lesson_value.is_dictionary()) continue;
                // A copy, so that the track and module fields can be added to it.
                eng::Dictionary lesson = lesson_value.as_dictionary();
                const std::string sentence = trimmed_text(lesson, "sentence");
                // Lessons without a sentence are dropped before counting, so they neither add to
                // the totals nor use up a number.
                if (sentence.empty()) continue;
                // The module's own id is preferred, and the lesson's is read when the module has
                // no such field.
                const std::string module_id = module.has("module_id") ? trimmed_text(module, "module_id")
                                                                      : trimmed_text(lesson, "module_id");
                lesson.set("track", file_track);
                lesson.set("track_key", track);
                lesson.set("track_title", title);
                lesson.set("module_title", trimmed_text(module, "title"));
                lesson.set("module_id", module_id);
                lesson.set("dictionary_source_path", packaged);
                ++count;
                // The number runs on through all modules of the track. The fourth kept lesson of
                // "growth", in module "m1" and without an id, is filed as "growth_m1_4".
                const std::string id = lesson.has("id") ? text_value(lesson.get("id")) : std::to_string(count);
                // Sentences with the same sentence_key share one entry, and the last one loaded
                // stays. The counts below include them all, so total_ can exceed the number of
                // entries.
                by_sentence_.set(sentence_key(sentence), lesson);
                by_id_.set(track + "_" + module_id + "_" + id, lesson);
            }
        }
        count_by_track_.set(track, count);
        total_ += count;
    }
}

// Reduces the sentence with the same sentence_key that load used, so variants that share a key
// find the same lesson. An empty dictionary means no match or a sentence whose key is empty.
eng::Dictionary PsychologyLessonBank::lesson_by_sentence(std::string_view sentence) const {
    const std::string key = sentence_key(sentence);
    const eng::Variant* found = key.empty() ? nullptr : by_sentence_.find(key);
    return found && found->is_dictionary() ? found->as_dictionary() : eng::Dictionary();
}

// Looks in the concept table first, then asks the meaning callback, and returns the trimmed term
// when no word key can be made from it. "Emotional_Safety" becomes "emotional safety", which in
// "es" gives "seguridad emocional".
std::string local_psychology_term(std::string_view term, const std::string& lang, const WordMeaning& meaning) {
    const std::string key = eng::replace(eng::replace(eng::to_lower(eng::trim(term)), "_", " "), "-", " ");
    for (const auto& [name, row] : concept_table()) {
        if (name != key) continue;
        const std::string_view text = cell_of(row, lang);
        // With an unknown language the table still answers, with the English cell.
        return eng::trim(text.empty() ? row[0] : text);
    }
    const std::string base = word_key(key);
    if (!base.empty()) return meaning(base, lang);
    return eng::trim(term);
}

// Searches the sentence and four lesson fields for concept names. Names come back in table order,
// not text order: the text "Practice listening with patience" gives patience, listening, practice.
std::vector<std::string> psychology_concepts_of(const eng::Dictionary& lesson, std::string_view sentence) {
    std::string context = " " + eng::to_lower(sentence) + " ";
    for (const char* field : {"word", "learning_goal", "micro_action", "module_title"})
        context += " " + eng::to_lower(text_value(lesson.get(field)));
    // Makes "emotional-safety" and "emotional_safety" match the table's spaced name. It has to
    // come after the fields are appended, so that they are covered too.
    context = eng::replace(eng::replace(context, "_", " "), "-", " ");
    std::vector<std::string> concepts;
    for (const auto& [name, row] : concept_table()) {
        if (concepts.size() >= 5) break;
        // Matches parts of words as well, so "supportive" counts as "support".
        if (eng::contains(context, name)) concepts.emplace_back(name);
    }
    if (concepts.empty()) {
        // With no table concept found, the lesson's main word takes its place, or "reflection" if
        // the lesson has no such field. A word field that is present but blank leaves the list
        // empty.
        const std::string word = lesson.has("word") ? eng::to_lower(trimmed_text(lesson, "word")) : "reflection";
        if (!word.empty()) concepts.push_back(word);
    }
    return concepts;
}

std::string psychology_label(std::string_view key, const std::string& lang) {
    const auto it = labels().find(key);
    const std::string_view text = it == labels().end() ? std::string_view() : cell_of(it->second, lang);
    // An unknown key, an unknown language and an empty cell all end here: "main_idea" in English
    // goes through title_form.
    return text.empty() ? title_form(key) : std::string(text);
}

// Collects the concepts, localises them, then builds the explanation line by line. In English the
// explanation is the sentence itself; in other languages it has three labelled lines and perhaps a
// fourth.
eng::Dictionary psychology_lesson_meaning(const eng::Dictionary& lesson, const std::string& sentence, const std::string& lang,
                                          const WordMeaning& meaning) {
    const std::vector<std::string> concepts = psychology_concepts_of(lesson, sentence);
    std::vector<std::string> localized;
    for (const std::string& c : concepts) {
        std::string term = local_psychology_term(c, lang, meaning);
        // Drops empty translations and repeats, so the localised list can be shorter than the
        // concept list. The two can't be paired by index.
        if (!term.empty() && std::find(localized.begin(), localized.end(), term) == localized.end())
            localized.push_back(std::move(term));
    }
    // In French, patience, listening and practice become "patience / écoute / pratique", the text
    // put in place of "{C}".
    const std::string concept_line = eng::join(localized, " / ");
    const std::string main_word_local = local_psychology_term(trimmed_text(lesson, "word"), lang, meaning);
    std::string explanation = sentence;
    if (lang != "en") {
        const std::string fallback = translate_sentence_fallback(sentence, lang, meaning);
        // The template is filled by plain replacement, so a translated template must keep both
        // "{W}" and "{C}" exactly; a misspelt mark would show up in the text.
        const std::string about = eng::replace(eng::replace(cell_of(kAboutLine, lang), "{W}", main_word_local), "{C}", concept_line);
        explanation = labelled(psychology_label("lesson_meaning", lang), lang, true) + about + "\n" +
                      labelled(psychology_label("main_idea", lang), lang) + trimmed_text(lesson, "learning_goal") + "\n" +
                      labelled(psychology_label("practice", lang), lang) + trimmed_text(lesson, "micro_action");
        // The sentence's own translation, where one is known; never another's.
        if (!fallback.empty()) explanation += "\n" + labelled(cell_of(kWordByWord, lang), lang) + fallback;
    }
    // The strings are copied into variant arrays because the result dictionary holds variants.
    eng::Array concept_list, localized_list;
    for (const auto& c : concepts) concept_list.push_back(c);
    for (const auto& c : localized) localized_list.push_back(c);
    // localized_meaning and full_meaning carry the same text, so readers may use either key.
    return {{"localized_meaning", explanation},
            {"full_meaning", explanation},
            {"beginner_explanation", psychology_label("concepts", lang) + ": " + concept_line},
            {"concepts", concept_list},
            {"localized_concepts", localized_list},
            {"main_word_localized", main_word_local},
            {"source", "GlobalVisualDictionaryEngine_PSYCHOLOGY_2500_13LANG_RUNTIME_AAA"}};
}

}  // namespace game::dictionary
