/*
 * Writes the learning texts for an English word in 13 languages: its translation, sentences,
 * word-by-word glosses, examples and idioms. other_index turns a locale into a column shared by
 * the tables, and -1 sends English and unlisted locales to sentences assembled in code.
 * build_examples_text ties most helpers together: it cleans the word, collects their lines without
 * duplicates, joins them and appends the extra aids found in the record. The idiom functions stand
 * apart and are called on their own. The tables are constant, so results depend on the arguments
 * alone.
 */
#include "game/wordhelp/learning_texts.h"

#include <array>
#include <unordered_map>

#include "engine/core/string_utils.h"
#include "game/wordhelp/drawer_rules.h"
#include "game/wordhelp/drawer_texts.h"
#include "game/wordhelp/record_fields.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::wordhelp {

namespace {

namespace keys = contract::keys;

// The 12 languages after English, in the drawer's order.
constexpr std::array<std::string_view, 12> kOtherCodes{"fa", "ar", "fr", "es", "de", "tr",
                                                       "ru", "uk", "zh", "ja", "hi", "ko"};
using Cells = std::array<std::string_view, 12>;

// The comparison is exact, so the locale must already be a normalised code: "de" gives 4, while
// "DE" or "de_AT" give -1 and end up with English text. Callers must test for -1 before they index
// a table.
int other_index(std::string_view locale) {
    for (std::size_t i = 0; i < kOtherCodes.size(); ++i) {
        if (kOtherCodes[i] == locale) return int(i);
    }
    return -1;
}

const std::unordered_map<std::string_view, Cells> kLocalWords{
    {"eye", {"چشم", "عين", "œil", "ojo", "Auge", "göz", "глаз", "око", "眼睛", "目", "आँख", "눈"}},
    {"earth", {"زمین", "الأرض", "Terre", "Tierra", "Erde", "Dünya", "Земля", "Земля", "地球", "地球", "पृथ्वी", "지구"}},
    {"eraser", {"پاک\u200Cکن", "ممحاة", "gomme", "borrador", "Radiergummi", "silgi", "ластик", "гумка", "橡皮", "消しゴム", "रबर", "지우개"}},
    {"excavator", {"بیل مکانیکی", "حفارة", "excavatrice", "excavadora", "Bagger", "ekskavatör", "экскаватор", "екскаватор", "挖掘机", "ショベルカー", "खुदाई मशीन", "굴착기"}},
    {"is", {"است", "يكون", "est", "es", "ist", "-dir", "есть", "є", "是", "です", "है", "이다"}},
    {"for", {"برای", "لـ", "pour", "para", "für", "için", "для", "для", "为了/表示", "〜のため", "के लिए", "~을 위한"}},
    {"look", {"نگاه کن", "انظر", "regarde", "mira", "schau", "bak", "смотри", "дивись", "看", "見る", "देखो", "보다"}},
    {"picture", {"تصویر", "صورة", "image", "imagen", "Bild", "resim", "картинка", "картинка", "图片", "絵", "चित्र", "그림"}},
    {"say", {"بگو", "قل", "dis", "di", "sag", "söyle", "скажи", "скажи", "说", "言う", "कहो", "말하다"}},
    {"what", {"چه", "ماذا", "quoi", "qué", "was", "ne", "что", "що", "什么", "何", "क्या", "무엇"}},
    {"eagle", {"عقاب", "نسر", "aigle", "águila", "Adler", "kartal", "орёл", "орел", "鹰", "ワシ", "बाज़", "독수리"}},
    {"elevator", {"آسانسور", "مصعد", "ascenseur", "ascensor", "Aufzug", "asansör", "лифт", "ліфт", "电梯", "エレベーター", "लिफ़्ट", "엘리베이터"}},
    {"excited", {"هیجان\u200Cزده", "متحمس", "excité", "emocionado", "aufgeregt", "heyecanlı", "взволнованный", "схвильований", "兴奋", "わくわく", "उत्साहित", "신난"}},
    {"evening", {"عصر", "مساء", "soir", "tarde", "Abend", "akşam", "вечер", "вечір", "傍晚", "夕方", "शाम", "저녁"}},
    {"elephant", {"فیل", "فيل", "éléphant", "elefante", "Elefant", "fil", "слон", "слон", "大象", "ゾウ", "हाथी", "코끼리"}},
    {"envelope", {"پاکت نامه", "ظرف", "enveloppe", "sobre", "Umschlag", "zarf", "конверт", "конверт", "信封", "封筒", "लिफ़ाफ़ा", "봉투"}},
    {"ear", {"گوش", "أذن", "oreille", "oreja", "Ohr", "kulak", "ухо", "вухо", "耳朵", "耳", "कान", "귀"}},
    {"egg", {"تخم\u200Cمرغ", "بيضة", "œuf", "huevo", "Ei", "yumurta", "яйцо", "яйце", "鸡蛋", "卵", "अंडा", "달걀"}},
    {"dog", {"سگ", "كلب", "chien", "perro", "Hund", "köpek", "собака", "собака", "狗", "犬", "कुत्ता", "개"}},
    {"duck", {"اردک", "بطة", "canard", "pato", "Ente", "ördek", "утка", "качка", "鸭子", "アヒル", "बत्तख", "오리"}},
    {"deer", {"آهو", "غزال", "cerf", "ciervo", "Hirsch", "geyik", "олень", "олень", "鹿", "シカ", "हिरण", "사슴"}},
    {"dolphin", {"دلفین", "دلفين", "dauphin", "delfín", "Delfin", "yunus", "дельфин", "дельфін", "海豚", "イルカ", "डॉल्फ़िन", "돌고래"}},
    {"drum", {"طبل", "طبلة", "tambour", "tambor", "Trommel", "davul", "барабан", "барабан", "鼓", "太鼓", "ढोल", "북"}},
};

// These lists stay English in all locales. Keys are lower case, as in the table above, but the
// small words there, such as "is" and "look", have no row here and get a general text from
// useful_words_13lang.
const std::unordered_map<std::string_view, std::string_view> kUsefulWords{
    {"eye", "sight, vision, look, see"},           {"earth", "world, planet, nature, home"},
    {"eraser", "pencil, paper, mistake, clean"},   {"excavator", "machine, digger, construction, bucket"},
    {"elevator", "building, floor, lift, up, down"}, {"eagle", "bird, sky, wings, Canada, nature"},
    {"evening", "sunset, night, family, rest"},    {"excited", "happy, ready, energy, smile"},
    {"elephant", "animal, big, trunk, gentle"},    {"envelope", "letter, mail, message, address"},
    {"ear", "hear, listen, sound, music"},         {"egg", "food, breakfast, shell, chicken"},
    {"drum", "music, beat, sound, rhythm"},        {"dolphin", "ocean, animal, swim, smart"},
    {"deer", "forest, animal, gentle, Canada"},    {"duck", "bird, water, pond, swim"},
    {"dog", "pet, friend, family, loyal"},
};

// One language's texts around {L} (letter), {D} (display word) and {local}.
struct LanguageTexts {
    // sentence_meaning uses {L} and {local}, the other two use {D} and {local}. That is why the
    // example functions can pass an empty letter; a {L} added to their patterns would come out
    // blank.
    std::string_view sentence_meaning, simple_example, grammar_example;
    // Glosses of: letter, is, for, I, look, at, the, picture, and, say.
    std::array<std::string_view, 10> glosses;
};

// Rows are matched to languages purely by position in kOtherCodes, and glosses by position in the
// list named in the struct. Swapping two rows would give one language's sentences to another with
// no error.
const std::array<LanguageTexts, 12> kLanguageTexts{{
    {"حرف {L} برای «{local}» است. به تصویر نگاه می\u200Cکنم و می\u200Cگویم «{local}».",
     "{D} یعنی «{local}». این کلمه به یادگیری کمک می\u200Cکند.",
     "گرامر: «{D}» در این درس یعنی «{local}» و در یک جمله ساده می\u200Cآید.",
     {"حرف", "است", "برای", "من", "نگاه کن", "به", "آن", "تصویر", "و", "بگو"}},
    {"الحرف {L} لـ «{local}». أنظر إلى الصورة وأقول «{local}».", "{D} تعني «{local}». هذه الكلمة تساعد على التعلم.",
     "القواعد: «{D}» تعني «{local}» في هذا الدرس وتأتي في جملة بسيطة.",
     {"حرف", "يكون", "لـ", "أنا", "انظر", "إلى", "الـ", "صورة", "و", "قل"}},
    {"La lettre {L} est pour « {local} ». Je regarde l’image et je dis « {local} ».",
     "{D} signifie « {local} ». Ce mot aide à apprendre.",
     "Grammaire: « {D} » signifie « {local} » dans cette leçon et apparaît dans une phrase simple.",
     {"lettre", "est", "pour", "je", "regarde", "à", "le/la", "image", "et", "dis"}},
    {"La letra {L} es para «{local}». Miro la imagen y digo «{local}».",
     "{D} significa «{local}». Esta palabra ayuda a aprender.",
     "Gramática: «{D}» significa «{local}» en esta lección y aparece en una oración simple.",
     {"letra", "es", "para", "yo", "mira", "a", "el/la", "imagen", "y", "di"}},
    {"Der Buchstabe {L} steht für „{local}“. Ich schaue das Bild an und sage „{local}“.",
     "{D} bedeutet „{local}“. Dieses Wort hilft beim Lernen.",
     "Grammatik: „{D}“ bedeutet in dieser Lektion „{local}“ und steht in einem einfachen Satz.",
     {"Buchstabe", "ist", "für", "ich", "schau", "auf", "der/die/das", "Bild", "und", "sag"}},
    {"{L} harfi “{local}” içindir. Resme bakarım ve “{local}” derim.",
     "{D} “{local}” demektir. Bu kelime öğrenmeye yardım eder.",
     "Dilbilgisi: “{D}” bu derste “{local}” demektir ve basit bir cümlede geçer.",
     {"harfi", "-dir", "için", "ben", "bak", "-e", "bu", "resim", "ve", "söyle"}},
    {"Буква {L} — это «{local}». Я смотрю на картинку и говорю «{local}».",
     "{D} значит «{local}». Это слово помогает учиться.",
     "Грамматика: «{D}» в этом уроке значит «{local}» и стоит в простом предложении.",
     {"буква", "есть", "для", "я", "смотри", "на", "этот", "картинка", "и", "скажи"}},
    {"Літера {L} — це «{local}». Я дивлюся на картинку і кажу «{local}».",
     "{D} означає «{local}». Це слово допомагає вчитися.",
     "Граматика: «{D}» у цьому уроці означає «{local}» і стоїть у простому реченні.",
     {"літера", "є", "для", "я", "дивись", "на", "цей", "картинка", "і", "скажи"}},
    {"字母 {L} 代表“{local}”。我看图片，说“{local}”。", "{D} 的意思是“{local}”。这个词帮助学习。",
     "语法：“{D}”在本课中的意思是“{local}”，出现在一个简单的句子里。",
     {"字母", "是", "为了", "我", "看", "向", "这个", "图片", "和", "说"}},
    {"{L} は「{local}」の {L} です。絵を見て「{local}」と言います。", "{D} は「{local}」という意味です。この言葉は学びに役立ちます。",
     "文法：「{D}」はこのレッスンで「{local}」という意味で、簡単な文に出てきます。",
     {"文字", "です", "ため", "わたし", "見る", "に", "その", "絵", "と", "言う"}},
    {"अक्षर {L} “{local}” के लिए है। मैं चित्र देखता हूँ और “{local}” कहता हूँ।",
     "{D} का अर्थ है “{local}”। यह शब्द सीखने में मदद करता है।",
     "व्याकरण: इस पाठ में “{D}” का अर्थ “{local}” है और यह एक सरल वाक्य में आता है।",
     {"अक्षर", "है", "के लिए", "मैं", "देखो", "को", "वह", "चित्र", "और", "कहो"}},
    {"글자 {L}는 “{local}”의 {L}입니다. 그림을 보고 “{local}”라고 말해요.",
     "{D}는 “{local}”라는 뜻이에요. 이 단어는 배우는 데 도움이 돼요.",
     "문법: “{D}”는 이 수업에서 “{local}”라는 뜻이며 쉬운 문장에 나와요.",
     {"글자", "이다", "위해", "나", "보다", "에", "그", "그림", "그리고", "말하다"}},
}};

// Fills the placeholders in turn, the local word last, so braces inside a translation are not
// taken for a placeholder. "{D} significa «{local}»" with Dog and perro becomes "Dog significa
// «perro»".
std::string fill(std::string_view pattern, std::string_view letter, std::string_view display, std::string_view local) {
    return eng::replace(eng::replace(eng::replace(pattern, "{L}", letter), "{D}", display), "{local}", local);
}

// An empty article gives the bare word, without a leading space that would show as a gap in the
// sentence.
std::string join_article(std::string_view word) {
    const std::string article = article_for(word);
    return article.empty() ? std::string(word) : article + " " + std::string(word);
}

// Six groups have their own line; the rest, emotion among them, take the "Step by step" text at
// the end. The grammar line does not mention the word.
std::string persian_idiom(std::string_view group, std::string_view local) {
    const std::string w(local);
    if (group == "body") return "Keep an eye on it یعنی با دقت مراقب چیزی بودن. مثال: با دقت به تصویر نگاه کن و «" + w + "» را پیدا کن.";
    if (group == "nature") return "A breath of fresh air یعنی چیزی تازه و دلنشین. مثال: یادگیری درباره «" + w + "» مثل یک نفس تازه است.";
    if (group == "machine") return "Get things moving یعنی کار را شروع کردن. مثال: «" + w + "» کمک می\u200Cکند کارها با ایمنی پیش بروند.";
    if (group == "school") return "Learn the ropes یعنی یاد گرفتن اینکه چیزی چطور کار می\u200Cکند. مثال: در مدرسه با «" + w + "» راه و رسم کار را یاد می\u200Cگیرم.";
    if (group == "animal") return "Eager beaver یعنی کسی که مشتاق کار سخت است. مثال: مثل یک بچه مشتاق درباره «" + w + "» یاد می\u200Cگیرم.";
    if (group == "grammar") return "Put the pieces together یعنی فهمیدن اینکه بخش\u200Cها چطور یک کل می\u200Cسازند. مثال: این کلمه گرامری به کامل شدن جمله کمک می\u200Cکند.";
    return "Step by step یعنی آرام و با دقت. مثال: کلمه «" + w + "» را قدم به قدم یاد می\u200Cگیرم.";
}

// The tags are rich text markup, so the result belongs in a rich text view.
// append_unique_learning_line leaves these tags out when it compares lines.
std::string bold_label(std::string_view key, std::string_view locale) {
    return "[b]" + drawer_label_text(key, locale) + ":[/b] ";
}

}  // namespace

// The word is trimmed and lowered here, the locale is not. " Dog " with "fr" gives "chien"; a word
// outside the table, or English, gives the caller's fallback unchanged.
std::string local_word_13lang(std::string_view word, std::string_view fallback, std::string_view locale) {
    // The lowered string lasts just for this statement, but the iterator points into the table, so
    // it stays valid below.
    const auto it = kLocalWords.find(eng::to_lower(eng::trim(word)));
    const int index = other_index(locale);
    // Must stay ahead of the next line: it rules out both a missing row and an index of -1.
    if (it == kLocalWords.end() || index < 0) return std::string(fallback);
    return std::string(it->second[std::size_t(index)]);
}

// Words without a list of their own get one of two general texts, depending on whether they count
// as light grammar words. The key is cleaned first so that both tests see the same form.
std::string useful_words_13lang(std::string_view word) {
    const std::string key = eng::to_lower(eng::trim(word));
    const auto it = kUsefulWords.find(key);
    if (it != kUsefulWords.end()) return std::string(it->second);
    return is_light_grammar_word(key) ? "grammar word, sentence helper, reading word"
                                      : "picture, word, meaning, sentence, pronunciation";
}

std::string sentence_meaning_13lang(std::string_view display, std::string_view local, std::string_view letter,
                                    std::string_view locale) {
    const int index = other_index(locale);
    if (index < 0) {
        return std::string(letter) + " is for " + std::string(display) + ". I look at the picture and say " +
               std::string(display) + ".";
    }
    return fill(kLanguageTexts[std::size_t(index)].sentence_meaning, letter, display, local);
}

// Explains the sentence from sentence_meaning_13lang word by word, in its order. english_meaning
// is used just for English and local just for the other languages. For egg in French it begins
// "E=lettre E | is=est | for=pour | Egg=œuf | I=je".
std::string word_breakdown_13lang(std::string_view display, std::string_view local, std::string_view letter,
                                  std::string_view english_meaning, std::string_view locale) {
    const int index = other_index(locale);
    const std::string L(letter), D(display);
    if (index < 0) {
        return L + "=letter " + L + " | is=be verb | for=purpose | " + D + "=" + std::string(english_meaning) +
               " | I=speaker | look=use your eyes | at=toward | the=specific thing | picture=image | and=joins ideas"
               " | say=speak";
    }
    const auto& g = kLanguageTexts[std::size_t(index)].glosses;
    const auto pair = [](std::string_view english, std::string_view gloss) {
        return std::string(english) + "=" + std::string(gloss);
    };
    // The word's own pair stands between glosses 2 and 3, so from there on a gloss's index is one
    // less than its place in the output. A change to the order of glosses in the table must be
    // made here too.
    return eng::join(std::vector<std::string>{L + "=" + std::string(g[0]) + " " + L, pair("is", g[1]), pair("for", g[2]),
                                              D + "=" + std::string(local), pair("I", g[3]), pair("look", g[4]),
                                              pair("at", g[5]), pair("the", g[6]), pair("picture", g[7]),
                                              pair("and", g[8]), pair("say", g[9])},
                     " | ");
}

// Languages other than English use one pattern for all words; the word group matters for English
// alone. word should already be in lower case because it lands mid-sentence as it is, while
// display opens sentences. Groups without a line end in "This is" plus article and word.
std::string simple_example_13lang(std::string_view word, std::string_view display, std::string_view local,
                                  std::string_view locale) {
    const int index = other_index(locale);
    if (index >= 0) return fill(kLanguageTexts[std::size_t(index)].simple_example, "", display, local);
    const std::string group = word_group(word);
    const std::string W(word), D(display);
    if (group == "body") return "I use my " + W + " to learn about the world.";
    if (group == "nature") return D + " helps me notice nature around me.";
    if (group == "machine") return "A real " + D + " helps people do useful work.";
    if (group == "school") return "I use " + join_article(W) + " when I learn at school.";
    if (group == "animal") return "I see " + join_article(W) + " in the picture.";
    if (group == "emotion") return "I feel " + W + " when I learn something new.";
    if (group == "grammar") return "This small word helps the sentence make sense.";
    return "This is " + join_article(W) + ".";
}

std::string grammar_example_13lang(std::string_view word, std::string_view display, std::string_view local,
                                   std::string_view locale) {
    const int index = other_index(locale);
    if (index >= 0) return fill(kLanguageTexts[std::size_t(index)].grammar_example, "", display, local);
    // Fixed texts for small words that the group sentences would explain badly. They are looked up
    // before the group, and the match is exact, so the caller must pass the word trimmed and in
    // lower case. Their Persian glosses appear in the English text, as the other languages have
    // already returned.
    static const std::unordered_map<std::string_view, std::string_view> kOwn{
        {"is", "Grammar: is = be verb. It tells what something is. Example: This is a picture. Persian: is = است."},
        {"for", "Grammar: for shows purpose or connection. Example: E is for Eagle. Persian: for = برای."},
        {"at", "Grammar: at points to a place, target, or direction. Example: I look at the picture. Persian: at = به / در."},
        {"the", "Grammar: the points to one clear thing. Example: the picture. Persian: the = آن / این."},
        {"what", "Grammar: what asks about a thing or idea. Example: What is this? Persian: what = چه / چی."},
        {"and", "Grammar: and joins two ideas. Example: I look and say. Persian: and = و."},
    };
    const auto own = kOwn.find(word);
    if (own != kOwn.end()) return std::string(own->second);
    const std::string group = word_group(word);
    const std::string W(word), D(display);
    if (group == "emotion") return "Grammar: adjective. Example: I feel " + W + ".";
    if (group == "machine") return "Grammar: noun. Example: The " + D + " does useful work.";
    if (group == "animal") return "Grammar: noun. Example: The " + D + " is an animal.";
    if (group == "nature") return "Grammar: noun. Example: " + D + " is part of the world.";
    // Also the text for body and school words, and for grammar words that have no entry in the
    // table above.
    return "Grammar: " + D + " can be used as a learning word in a simple sentence.";
}

// Seven groups have an idiom, and any other name, an empty one included, gets "Step by step". The
// grammar text speaks of "this grammar word" and leaves the word out.
std::string english_idiom_for_group(std::string_view group, std::string_view word) {
    const std::string D = eng::title_case(word);
    if (group == "body") return "Keep an eye on it — pay careful attention. Example: Keep an eye on the picture and find " + D + ".";
    if (group == "nature") return "A breath of fresh air — something new and pleasant. Example: Learning about " + D + " feels like a breath of fresh air.";
    if (group == "machine") return "Get things moving — start the work. Example: The " + D + " helps get things moving safely.";
    if (group == "school") return "Learn the ropes — learn how something works. Example: I use " + D + " while I learn the ropes at school.";
    if (group == "animal") return "Eager beaver — someone excited to work hard. Example: I learn about " + D + " like an eager beaver.";
    if (group == "emotion") return "Full of beans — full of energy. Example: I feel " + D + " and ready to learn.";
    if (group == "grammar") return "Put the pieces together — understand how parts make a whole. Example: This grammar word helps put the sentence together.";
    return "Step by step — slowly and carefully. Example: I learn the word " + D + " step by step.";
}

// Persian is the one locale with idiom texts of its own; the others get the English line. If the
// table has no Persian word, the title-cased English word takes its place inside the Persian
// sentence.
std::string idiom_13lang(std::string_view word, std::string_view locale) {
    const std::string key = eng::to_lower(eng::trim(word));
    const std::string group = word_group(key);
    if (locale == "fa") return persian_idiom(group, local_word_13lang(key, eng::title_case(key), "fa"));
    return english_idiom_for_group(group, key);
}

std::string sentence_canadian_example(std::string_view sentence, std::string_view locale) {
    // An initializer_list does not own its words. It works here because the arrays behind it live
    // as long as the static table; rows copied into a container from temporaries would point at
    // arrays that are gone.
    struct Row {
        std::initializer_list<std::string_view> words;
        std::string_view idiom, meaning;
    };
    static const Row kRows[] = {
        {{"growth", "practice", "learn"}, "Practice makes progress.",
         "In Canada, teachers often remind learners that steady practice helps people improve."},
        {{"support", "help"}, "Lend a hand.", "This means helping someone in a practical and kind way."},
        {{"reflection", "choices"}, "Take a step back.", "This means pausing to think clearly before choosing the next step."},
    };
    // Only the link between idiom and meaning is translated; both texts stay English. The "en"
    // entry must remain, since at() throws without it and unknown locales rely on it.
    static const std::unordered_map<std::string_view, std::string_view> kJoiners{
        {"en", " Meaning: "},        {"fa", " — معنی: "},       {"ar", " — المعنى: "},  {"fr", " — sens: "},
        {"es", " — significado: "}, {"de", " — Bedeutung: "},  {"tr", " — anlamı: "},  {"ru", " — значение: "},
        {"uk", " — значення: "},    {"zh", " — 含义: "},        {"ja", " — 意味: "},    {"hi", " — अर्थ: "},
        {"ko", " — 뜻: "},
    };
    const std::string s = eng::to_lower(eng::trim(sentence));
    std::string_view idiom = "Every little bit helps.", meaning = "Small steps can make learning easier.";
    // The first matching row wins, so the order of rows sets the priority: "Practice can help"
    // contains words from the first two rows and gives "Practice makes progress." Words are found
    // as parts of longer ones, so "learning" counts as "learn". With no match the default idiom
    // stays.
    for (const Row& row : kRows) {
        bool hit = false;
        for (std::string_view w : row.words) hit = hit || eng::contains(s, w);
        if (hit) {
            idiom = row.idiom;
            meaning = row.meaning;
            break;
        }
    }
    const auto joiner = kJoiners.find(locale);
    return std::string(idiom) + std::string(joiner != kJoiners.end() ? joiner->second : kJoiners.at("en")) +
           std::string(meaning);
}

// Drops blank lines and lines that say the same as an earlier one; the earlier one keeps its place
// and styling. What is stored is the trimmed line with its case and tags intact.
void append_unique_learning_line(std::vector<std::string>& lines, std::string_view line) {
    const std::string trimmed = eng::trim(line);
    if (trimmed.empty()) return;
    // Case, bold tags and spaces do not count in the comparison: "[b]Dog[/b] runs" and "dog runs"
    // both become "dogruns". Punctuation still counts, so "dog runs." would be kept as a different
    // line.
    const auto signature = [](std::string_view text) {
        std::string s = eng::to_lower(text);
        for (const char* drop : {"[b]", "[/b]", " "}) s = eng::replace(s, drop, "");
        return s;
    };
    const std::string own = signature(trimmed);
    for (const std::string& kept : lines) {
        if (signature(kept) == own) return;
    }
    lines.push_back(trimmed);
}

// Puts the text together in a fixed order: the meaning, then the sentence part, then example,
// grammar and useful words, and last the aids. The word comes from clean_word, or big_word when
// that is blank, or else "word", so the helpers do not get an empty one.
std::string build_examples_text(std::string_view clean_word, std::string_view big_word, const eng::Dictionary& record,
                                std::string_view study_block, std::string_view locale) {
    std::string W = eng::to_lower(eng::trim(clean_word));
    if (W.empty()) W = eng::to_lower(eng::trim(big_word));
    if (W.empty()) W = "word";
    W = escape_rich_text(W);  // the word itself goes into every line of rich text
    // The helpers expect these forms: W in lower case for use inside sentences, D in title case
    // for display. That is why W is lowered before anything is derived from it.
    const std::string D = eng::title_case(W);
    const std::string L = eng::to_upper(W.substr(0, 1));
    const std::string local = local_word_13lang(W, D, locale);
    std::string english = first_present_text(record, {keys::english_meaning}, D);
    std::string localized = first_present_text(record, {keys::localized_meaning}, local);
    // An empty meaning falls back just like a missing one, so neither side of the first line is
    // left blank.
    if (english.empty()) english = D;
    if (localized.empty()) localized = local;
    // Matters for English alone, where word_breakdown_13lang uses it to explain the word; the
    // other languages show the local word there.
    const std::string breakdown_meaning =
        field_text(record, keys::english_meaning) ? *field_text(record, keys::english_meaning) : D;

    std::vector<std::string> lines;
    // For "dog" in French with an empty record, the part after the label reads "Dog = chien  |
    // English: Dog".
    append_unique_learning_line(lines, bold_label("meaning", locale) + D + " = " + escape_rich_text(localized) +
                                           "  |  English: " + escape_rich_text(english));
    // A ready study block takes the place of three lines: full sentence, its meaning and the
    // word-by-word list. The meaning line above and the examples below appear either way.
    if (!study_block.empty()) {
        append_unique_learning_line(lines, study_block);
    } else {
        append_unique_learning_line(lines, bold_label("full_sentence", locale) + sentence_template(W, D, L));
        append_unique_learning_line(lines, bold_label("sentence_meaning", locale) +
                                               sentence_meaning_13lang(D, local, L, locale));
        append_unique_learning_line(lines, bold_label("word_by_word", locale) +
                                               escape_rich_text(word_breakdown_13lang(D, local, L, breakdown_meaning, locale)));
    }
    append_unique_learning_line(lines, bold_label("simple_example", locale) + simple_example_13lang(W, D, local, locale));
    append_unique_learning_line(lines, bold_label("grammar_example", locale) + grammar_example_13lang(W, D, local, locale));
    append_unique_learning_line(lines, bold_label("useful_words", locale) + useful_words_13lang(W));
    std::string text = eng::join(lines, "\n\n");

    // Adds an aid when the record has a value for it, so no label stands without text. Aids are
    // appended after the join and so skip the duplicate check. The breaks argument puts a blank
    // line before the repeat text and a plain line break before the tracing and mouth hints, which
    // keeps them together as one block.
    const auto aid = [&](std::string_view key, std::string_view label, std::string_view breaks) {
        const std::string value = first_present_text(record, {key});
        if (!value.empty()) text += std::string(breaks) + bold_label(label, locale) + escape_rich_text(value);
    };
    aid(keys::repeat_after_me_text, "repeat", "\n\n");
    const eng::Variant* chunks = record.find(keys::sound_chunks);
    if (chunks != nullptr && chunks->is_array()) {
        std::vector<std::string> parts;
        for (const eng::Variant& chunk : chunks->as_array()) {
            // A chunk that is not a string becomes empty and is dropped by the next line, so it
            // leaves no stray dash.
            std::string part = eng::trim(chunk.is_string() ? chunk.as_string() : std::string());
            if (!part.empty()) parts.push_back(escape_rich_text(part));
        }
        // The label is written only if a chunk is left: "d", "o", "g" gives "d - o - g", while a
        // list of blanks adds nothing.
        if (!parts.empty()) text += "\n" + bold_label("sound_chunks", locale) + eng::join(parts, " - ");
    }
    aid(keys::tracing_instruction, "tracing", "\n");
    aid(keys::mouth_sound_hint, "mouth_hint", "\n");
    return text;
}

}  // namespace game::wordhelp
