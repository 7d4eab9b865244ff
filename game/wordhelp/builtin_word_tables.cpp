/*
 * Serves fixed word help from data compiled into the program, so a look-up needs no file or
 * network. Two private tables sit here: rows that pair a word with ten translations, a meaning and
 * an example, and a map of synonym hints. The translation and entry look-ups both go through one
 * lazily built index over the rows, while the synonym look-up reads its own map. Hard translations
 * are not stored here but forwarded to the dictionary module. Keys are compared byte for byte, so
 * callers must pass an already normalised word: "apple" is found, "Apple" is not.
 */
#include "game/wordhelp/builtin_word_tables.h"

#include <array>
#include <unordered_map>

#include "game/dictionary/builtin_translations.h"

namespace game::wordhelp {

namespace {

// The position in this list is the only link between a language and its text: "fr" is at index 2,
// so it takes cells[2], which is "pomme" in the apple row. Reordering the codes without reordering
// the cells of every row would hand out texts under the wrong language. The codes carry no region,
// so a caller holding "fr_ca" has to cut it to "fr" before reading the resulting map.
constexpr std::array<std::string_view, 10> kLocalizedCodes{"en", "fa", "fr", "de", "es", "ar", "tr", "ru", "zh", "ja"};

// One word with its texts. The fields are views that own nothing; they stay valid because the rows
// are filled from string literals, which live as long as the program. A row filled from a
// temporary string would be left pointing at freed memory.
struct LocalizedRow {
    std::string_view key;
    // The size must stay equal to that of kLocalizedCodes, because the copying loop takes its
    // bound from the codes and would read past the end of a shorter array. A row given fewer than
    // ten texts still compiles: the remaining cells become empty views, and those languages are
    // then returned with empty text. The first cell repeats the key, so "en" yields the word
    // itself and not its meaning.
    std::array<std::string_view, 10> cells;  // in the order of kLocalizedCodes
    std::string_view english_meaning;
    std::string_view example;
};

//  en, fa, fr, de, es, ar, tr, ru, zh, ja; then the English meaning and example.
const LocalizedRow kLocalizedRows[] = {
    {"apple", {"apple", "سیب", "pomme", "Apfel", "manzana", "تفاحة", "elma", "яблоко", "苹果", "りんご"},
     "a round fruit that grows on trees and is good to eat", "This apple is red."},
    {"book", {"book", "کتاب", "livre", "Buch", "libro", "كتاب", "kitap", "книга", "书", "本"},
     "pages with words or pictures that you read", "I read a book every night."},
    {"care", {"care", "توجه", "attention", "Sorge", "cuidado", "اهتمام", "özen", "забота", "照顾", "世話"},
     "looking after someone or something so they are safe and well", "I take care of my little plant."},
    {"dream", {"dream", "رویا", "rêve", "Traum", "sueño", "حلم", "rüya", "мечта", "梦想", "夢"},
     "pictures in your mind while you sleep, or a hope for the future", "My dream is to be a teacher."},
    {"exercise", {"exercise", "تمرین بدنی", "exercice", "Übung", "ejercicio", "تمرين", "egzersiz", "упражнение", "锻炼", "運動"},
     "moving your body to stay strong and healthy", "We do exercise after school."},
    {"friend", {"friend", "دوست", "ami", "Freund", "amigo", "صديق", "arkadaş", "друг", "朋友", "友だち"},
     "a person you like and who likes you", "My friend shares his lunch with me."},
    {"garden", {"garden", "باغ", "jardin", "Garten", "jardín", "حديقة", "bahçe", "сад", "花园", "庭"},
     "a place where people grow flowers or vegetables", "We plant seeds in the garden."},
    {"health", {"health", "سلامتی", "santé", "Gesundheit", "salud", "صحة", "sağlık", "здоровье", "健康", "健康"},
     "how well your body and mind are", "Good food is important for health."},
    {"idea", {"idea", "ایده", "idée", "Idee", "idea", "فكرة", "fikir", "идея", "想法", "考え"},
     "a thought or plan in your mind", "I have an idea for our game."},
    {"joy", {"joy", "شادی", "joie", "Freude", "alegría", "فرح", "sevinç", "радость", "快乐", "喜び"},
     "a feeling of great happiness", "The puppy fills our home with joy."},
    {"kindness", {"kindness", "مهربانی", "gentillesse", "Freundlichkeit", "amabilidad", "لطف", "nezaket", "доброта", "善良", "親切"},
     "being friendly, helpful and caring to others", "Kindness makes everyone smile."},
    {"learn", {"learn", "یادگیری", "apprendre", "lernen", "aprender", "تعلم", "öğrenmek", "учить", "学", "習う"},
     "to get new knowledge or a new skill", "I learn new words every day."},
    {"mind", {"mind", "ذهن", "esprit", "Geist", "mente", "عقل", "zihin", "ум", "头脑", "心"},
     "the part of you that thinks, feels and remembers", "A calm mind helps me think."},
    {"nature", {"nature", "طبیعت", "nature", "Natur", "naturaleza", "طبيعة", "doğa", "природа", "大自然", "自然"},
     "plants, animals, land and sky that people did not make", "We walk in nature on Sunday."},
    {"opportunity", {"opportunity", "موقعیت", "chance", "Chance", "ocasión", "فرصة سانحة", "olanak", "шанс", "机遇", "機会"},
     "a good time or chance to do something", "This class is an opportunity to learn."},
    {"practice", {"practice", "تمرین", "pratique", "Übung", "práctica", "ممارسة", "pratik", "практика", "练习", "練習"},
     "doing something many times to get better at it", "Practice helps me play the piano."},
    {"question", {"question", "سؤال", "question", "Frage", "pregunta", "سؤال", "soru", "вопрос", "问题", "質問"},
     "something you ask to find out an answer", "I ask my teacher a question."},
    {"respect", {"respect", "احترام گذاشتن", "respect", "Achtung", "respeto", "احترام", "hürmet", "уважение", "尊敬", "尊敬"},
     "treating people and things in a kind and fair way", "We show respect to our classmates."},
    {"smile", {"smile", "لبخند", "sourire", "Lächeln", "sonrisa", "ابتسامة", "gülümseme", "улыбка", "微笑", "笑顔"},
     "a happy look when the corners of your mouth go up", "Her smile makes me happy."},
    {"time", {"time", "وقت", "temps", "Zeit", "tiempo", "زمن", "vakit", "время", "时光", "時"},
     "what we measure in minutes, hours and days", "It is time to go to school."},
    {"understand", {"understand", "فهمیدن", "comprendre", "verstehen", "entender", "يفهم", "anlamak", "понимать", "理解", "理解する"},
     "to know what something means", "I understand the story now."},
    {"value", {"value", "ارزش", "valeur", "Wert", "valor", "قيمة", "değer", "ценность", "价值", "価値"},
     "how important or useful something is", "Friendship has great value."},
    {"water", {"water", "آب", "eau", "Wasser", "agua", "ماء", "su", "вода", "水", "水"},
     "the clear liquid that people, animals and plants drink", "I drink water when I am thirsty."},
    {"explore", {"explore", "کاوش کردن", "explorer", "erkunden", "explorar", "يستكشف", "keşfetmek", "исследовать", "探索", "探検する"},
     "to look around a new place to learn about it", "We explore the forest together."},
    {"yes", {"yes", "آره", "oui", "ja", "sí", "نعم", "evet", "да", "是的", "はい"},
     "a word you say when you agree", "Yes, I want to play."},
    {"zero", {"zero", "صفر", "zéro", "null", "cero", "صفر", "sıfır", "ноль", "零", "ゼロ"},
     "the number that means nothing has been counted", "Starting from zero is still a start."},
    {"healthy", {"healthy", "سالم", "en bonne santé", "gesund", "saludable", "صحي", "sağlıklı", "здоровый", "健康的", "健康な"},
     "strong and well in body and mind", "Fruit is a healthy snack."},
    {"choice", {"choice", "گزینش", "choix", "Auswahl", "opción", "خيار", "tercih", "выбор", "选择", "選択"},
     "picking one thing from two or more things", "Reading is a good choice."},
    {"future", {"future", "آینده", "avenir", "Zukunft", "futuro", "مستقبل", "gelecek", "будущее", "未来", "未来"},
     "the time that will come after now", "I plan for my future."},
    {"honest", {"honest", "صادق", "honnête", "ehrlich", "honesto", "صادق", "dürüst", "честный", "诚实", "正直な"},
     "telling the truth and not cheating", "An honest friend tells the truth."},
    {"confidence", {"confidence", "اعتماد به نفس", "confiance", "Selbstvertrauen", "confianza", "ثقة", "özgüven", "уверенность", "信心", "自信"},
     "the feeling that you can do something well", "Practice gives me confidence."},
    {"responsibility", {"responsibility", "مسئولیت", "responsabilité", "Verantwortung", "responsabilidad", "مسؤولية", "sorumluluk", "ответственность", "责任", "責任"},
     "a job or duty that you should do", "Feeding the cat is my responsibility."},
    {"patience", {"patience", "صبر", "patience", "Geduld", "paciencia", "صبر", "sabır", "терпение", "耐心", "忍耐"},
     "staying calm while you wait", "Patience helps when the puzzle is hard."},
    {"motivation", {"motivation", "انگیزه", "motivation", "Motivation", "motivación", "حافز", "motivasyon", "мотивация", "动力", "意欲"},
     "the reason or wish that makes you want to do something", "My motivation is to help my family."},
    {"empathy", {"empathy", "همدلی", "empathie", "Empathie", "empatía", "تعاطف", "empati", "сочувствие", "同理心", "共感"},
     "understanding how another person feels", "Empathy helps me be a good friend."},
    {"discipline", {"discipline", "انضباط", "discipline", "Disziplin", "disciplina", "انضباط", "disiplin", "дисциплина", "纪律", "規律"},
     "following rules and doing what you planned", "Discipline helps me finish my homework."},
    {"decision", {"decision", "تصمیم", "décision", "Entscheidung", "decisión", "قرار", "karar", "решение", "决定", "決定"},
     "a choice you make after thinking", "It was a good decision to wear a coat."},
    {"growth", {"growth", "رشد", "croissance", "Wachstum", "crecimiento", "نمو", "büyüme", "рост", "成长", "成長"},
     "positive change over time", "Growth happens step by step."},
};

// Each written form needs its own entry, since nothing here strips endings: "help" and "helps" are
// listed apart so that the hint agrees with the form asked for. If a key were entered twice, the
// map would keep one entry and drop the other without an error. A word listed here need not have a
// translation row; "calm" has a hint but no row above.
const std::unordered_map<std::string_view, std::string_view> kSynonyms{
    {"is", "be, exist, equals"},
    {"for", "meant for, intended for, because of"},
    {"zero", "nothing, none, 0"},
    {"calm", "quiet, peaceful, relaxed"},
    {"beginning", "start, first part, opening"},
    {"helps", "supports, assists, aids"},
    {"help", "support, assist, aid"},
    {"me", "myself, the speaker"},
    {"choose", "pick, select, decide"},
    {"well", "in a good way, healthy, fine"},
    {"kind", "caring, gentle, friendly"},
    {"plants", "green living things, flowers, trees"},
    {"plant", "green living thing, flower, tree"},
    {"vegetables", "greens, garden food, healthy food"},
    {"vegetable", "green food, garden food"},
    {"fresh", "new, clean, just made"},
    {"food", "meal, things to eat, snack"},
    {"habit", "routine, custom, usual action"},
    {"habits", "routines, customs, usual actions"},
    {"healthy", "well, fit, strong"},
    {"exercise", "workout, activity, movement"},
    {"water", "clean liquid for drinking and life"},
    {"garden", "yard, place for plants"},
    {"friend", "buddy, pal, companion"},
    {"book", "story, pages to read"},
    {"read", "look at words, study, go through"},
    {"learning", "studying, discovering, finding out"},
    {"learn", "study, discover, find out"},
    {"listen", "hear, pay attention"},
    {"say", "speak, tell, talk"},
    {"share", "give some, take turns, divide"},
    {"choice", "option, pick, decision"},
    {"choices", "options, picks, decisions"},
    {"confidence", "self-belief, trust in yourself"},
    {"opportunity", "chance, good moment, opening"},
    {"mind", "thoughts, brain, thinking"},
    {"health", "wellness, fitness, well-being"},
    {"clean", "not dirty, tidy, fresh"},
    {"drink", "sip, take a drink"},
    {"my", "belonging to me, mine"},
    {"with", "together with, using, alongside"},
    {"community", "neighbourhood, group of people, town"},
    {"communities", "neighbourhoods, groups of people, towns"},
    {"useful", "helpful, handy, practical"},
    {"work", "job, task, effort"},
    {"working", "doing a job, busy, trying"},
    {"job", "work, task, duty"},
    {"family", "parents and children, relatives, home"},
    {"mean", "stand for, show, tell"},
    {"means", "stands for, shows, tells"},
    {"do", "act, make, carry out"},
    {"doing", "acting, making, carrying out"},
    {"right", "correct, true, fair"},
    {"thing", "object, item, something"},
    {"integrity", "honesty, doing what is right"},
    {"trust", "belief, faith, confidence"},
    {"safe", "protected, secure, out of danger"},
    {"road", "street, way, path for cars"},
    {"field", "open land, meadow, farm land"},
    {"tool", "instrument, device, helper"},
    {"tools", "instruments, devices, helpers"},
    {"farm", "ranch, land for crops and animals"},
    {"farmer", "person who grows food"},
    {"tractor", "farm machine, big farm vehicle"},
    {"barn", "farm building, storage building"},
};

// Finds the row for a key, or gives null when there is none, which both callers test before
// reading. The returned pointer refers into kLocalizedRows itself, so it stays valid for the whole
// run and must not be freed.
const LocalizedRow* localized_row(std::string_view key) {
    // Built on the first call and kept afterwards, so later look-ups cost one hash search instead
    // of a walk through the rows. The language guarantees that a local static is initialised once
    // even if several threads arrive together, and the map is only read after that.
    static const std::unordered_map<std::string_view, const LocalizedRow*> index = [] {
        std::unordered_map<std::string_view, const LocalizedRow*> out;
        // The loop must bind by reference: a copied row would leave the index holding the address
        // of a loop variable that is gone after each step. emplace does not overwrite, so with two
        // rows of the same key the earlier one would win.
        for (const LocalizedRow& row : kLocalizedRows) out.emplace(row.key, &row);
        return out;
    }();
    const auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}

}  // namespace

// The namespace qualifier is what makes this a forward to the dictionary's function; without it
// the call would find this function again and recurse without end.
eng::Dictionary hard_translation_row(std::string_view word_key) { return dictionary::hard_translation_row(word_key); }

// Turns one row into a map from language code to text. For "book" the result starts with en
// "book", fa "کتاب" and fr "livre", and a known word gives ten entries. An unknown word gives an
// empty map, so a caller can test for emptiness instead of checking single languages.
eng::Dictionary localized_meaning_row(std::string_view word_key) {
    const LocalizedRow* row = localized_row(word_key);
    if (row == nullptr) return {};
    eng::Dictionary out;
    // One index walks codes and cells together. Each view is turned into a std::string, so the map
    // receives owned text and not a view into the table.
    for (std::size_t i = 0; i < kLocalizedCodes.size(); ++i) out.set(kLocalizedCodes[i], std::string(row->cells[i]));
    return out;
}

// Uses the same rows as the translations, so a word has an entry here exactly when
// localized_meaning_row knows it. For "apple" it gives the meaning "a round fruit that grows on
// trees and is good to eat" and the example "This apple is red."
eng::Dictionary dictionary_entry_row(std::string_view word_key) {
    const LocalizedRow* row = localized_row(word_key);
    if (row == nullptr) return {};
    return eng::Dictionary{{"english_meaning", std::string(row->english_meaning)}, {"example", std::string(row->example)}};
}

// Returns the hint as one ready-made string, not a list; a caller wanting single synonyms has to
// split it at the commas. "calm" gives "quiet, peaceful, relaxed".
std::string english_synonym_hint(std::string_view word_key) {
    const auto it = kSynonyms.find(word_key);
    return it == kSynonyms.end() ? std::string() : std::string(it->second);
}

// The local index is asked first, and a hit there skips building a hard translation row that would
// only be tested for emptiness. "apple" is settled by the first test; "calm" has no local row, so
// its answer depends on the dictionary's table alone. A true result therefore does not promise
// that localized_meaning_row returns anything.
bool builtin_tables_know(std::string_view word_key) {
    return localized_row(word_key) != nullptr || !dictionary::hard_translation_row(word_key).empty();
}

}  // namespace game::wordhelp
