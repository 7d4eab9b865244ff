/*
 * Turns a language code and a text key into the words, names and colours the drawer shows. Text
 * lookups first reduce the code to one of thirteen known ones with normalize_drawer_locale, then
 * use its position in drawer_languages() as the column in a row of translations. The language
 * table and the rows therefore share one order and must be changed together. An unknown language
 * ends up as English. The colour and text direction lookups skip the reduction and compare the
 * code as given.
 */
#include "game/wordhelp/drawer_texts.h"

#include <unordered_map>

#include "engine/core/string_utils.h"

namespace game::wordhelp {

namespace {

// Shared by the thirteen language colours and the fallback colour, so buttons of known and unknown
// languages are equally opaque.
constexpr double kFillAlpha = 0.92;

// One text per language, in the order of drawer_languages().
using Cells = std::array<std::string_view, 13>;

// The position doubles as the column in Cells. An unknown code gives 0, which is English only as
// long as "en" stays the first row.
std::size_t language_index(std::string_view code) {
    const auto& rows = drawer_languages();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].code == code) return i;
    }
    return 0;
}

// Accepts a raw locale: "fr-CA" becomes "fr", which is row 3, so the fourth cell is returned.
// "pt-BR" has no row, becomes "en" and gets the first cell.
std::string cell(const Cells& cells, std::string_view code) {
    return std::string(cells[language_index(normalize_drawer_locale(code))]);
}

//                    en, fa, ar, fr, es, de, tr, ru, uk, zh, ja, hi, ko
const Cells kLoading{
    "Preparing meaning...", "در حال آماده\u200Cسازی معنی...", "جارٍ تجهيز المعنى...", "Préparation du sens...",
    "Preparando el significado...", "Bedeutung wird vorbereitet...", "Anlam hazırlanıyor...",
    "Подготовка значения...", "Підготовка значення...", "正在准备释义...", "意味を準備しています...",
    "अर्थ तैयार किया जा रहा है...", "뜻을 준비하는 중...",
};
const Cells kNotFound{
    "No verified meaning was found in the active dictionary banks.",
    "معنی واقعی این کلمه هنوز در بانک\u200Cهای فعال پیدا نشد.",
    "لم يتم العثور على معنى حقيقي في البنوك النشطة.",
    "Aucun sens vérifié trouvé dans les banques actives.",
    "No se encontró un significado verificado en los bancos activos.",
    "Keine geprüfte Bedeutung in den aktiven Datenbanken gefunden.",
    "Etkin sözlük bankalarında doğrulanmış anlam bulunamadı.",
    "Проверенное значение в активных словарях не найдено.",
    "Перевірене значення в активних словниках не знайдено.",
    "当前词库中未找到经过验证的释义。",
    "有効な辞書に確認済みの意味が見つかりません。",
    "सक्रिय शब्दकोश में सत्यापित अर्थ नहीं मिला।",
    "활성 사전에서 검증된 뜻을 찾지 못했습니다.",
};

// The keys are what callers pass to drawer_search_text, so renaming one here makes that text come
// back empty. Each "hint" names its own result language, so a cell in the wrong place would
// announce the wrong language. Keys and cells are views of string literals, which live as long as
// the program. The map is filled during static initialization, so it must not be read from the
// static initializers of other source files.
const std::unordered_map<std::string_view, Cells> kSearchTexts{
    {"placeholder",
     {"Type any word in your language...", "لغت را به زبان خود بنویسید...", "اكتب كلمة بلغتك...",
      "Écrivez un mot dans votre langue...", "Escribe una palabra en tu idioma...",
      "Wort in deiner Sprache eingeben...", "Kendi dilinizde bir kelime yazın...", "Введите слово на своём языке...",
      "Введіть слово своєю мовою...", "用您的语言输入单词...", "自分の言語で単語を入力...", "अपनी भाषा में शब्द लिखें...",
      "자신의 언어로 단어를 입력하세요..."}},
    {"button",
     {"SEARCH", "جست\u200Cوجو", "بحث", "Chercher", "Buscar", "Suchen", "Ara", "Поиск", "Пошук", "搜索", "検索",
      "खोजें", "검색"}},
    {"hint",
     {"Input language: Auto Detect • Meaning language: English", "زبان ورودی: تشخیص خودکار • زبان معنی: فارسی",
      "لغة الإدخال: تلقائي • لغة المعنى: العربية", "Langue d’entrée : auto • Résultat : Français",
      "Idioma de entrada: automático • Resultado: Español", "Eingabe: automatisch • Ergebnis: Deutsch",
      "Giriş dili: otomatik • Sonuç dili: Türkçe", "Язык ввода: авто • Результат: Русский",
      "Мова введення: авто • Результат: Українська", "输入语言：自动 • 结果语言：中文", "入力言語：自動 • 結果：日本語",
      "इनपुट भाषा: स्वचालित • परिणाम: हिन्दी", "입력 언어: 자동 • 결과 언어: 한국어"}},
    {"empty",
     {"Please type a word.", "لطفاً یک لغت بنویسید.", "اكتب كلمة من فضلك.", "Écrivez un mot.", "Escribe una palabra.",
      "Bitte ein Wort eingeben.", "Lütfen bir kelime yazın.", "Введите слово.", "Введіть слово.", "请输入一个单词。",
      "単語を入力してください。", "कृपया एक शब्द लिखें।", "단어를 입력하세요."}},
    {"searching",
     {"Searching...", "در حال جست\u200Cوجو...", "جارٍ البحث...", "Recherche...", "Buscando...", "Suche...",
      "Aranıyor...", "Поиск...", "Пошук...", "正在搜索...", "検索中...", "खोज जारी है...", "검색 중..."}},
    {"found",
     {"Found:", "پیدا شد:", "تم العثور:", "Trouvé :", "Encontrado:", "Gefunden:", "Bulundu:", "Найдено:",
      "Знайдено:", "已找到：", "見つかりました：", "मिला:", "찾음:"}},
    {"not_found",
     {"Word not found in the dictionary.", "این لغت در دیکشنری پیدا نشد.", "لم يتم العثور على الكلمة.",
      "Mot introuvable.", "No se encontró la palabra.", "Wort nicht gefunden.", "Kelime bulunamadı.",
      "Слово не найдено.", "Слово не знайдено.", "未找到该单词。", "単語が見つかりません。", "शब्द नहीं मिला।",
      "단어를 찾지 못했습니다."}},
    {"engine_missing",
     {"Dictionary engine is not available.", "موتور دیکشنری در دسترس نیست.", "محرك القاموس غير متاح.",
      "Moteur du dictionnaire indisponible.", "El motor del diccionario no está disponible.",
      "Wörterbuchmodul ist nicht verfügbar.", "Sözlük motoru kullanılamıyor.", "Движок словаря недоступен.",
      "Рушій словника недоступний.", "词典引擎不可用。", "辞書エンジンを利用できません。", "शब्दकोश इंजन उपलब्ध नहीं है।",
      "사전 엔진을 사용할 수 없습니다."}},
    {"upgrade_engine",
     {"Replace the new dictionary engine file.", "فایل موتور دیکشنری جدید را جایگزین کنید.",
      "استبدل ملف محرك القاموس الجديد.", "Remplacez le nouveau moteur du dictionnaire.",
      "Reemplaza el nuevo motor del diccionario.", "Neue Wörterbuch-Engine ersetzen.",
      "Yeni sözlük motoru dosyasını değiştirin.", "Замените новый файл движка словаря.",
      "Замініть новий файл рушія словника.", "请替换新的词典引擎文件。", "新しい辞書エンジンを置き換えてください。",
      "नया शब्दकोश इंजन फ़ाइल बदलें।", "새 사전 엔진 파일로 교체하세요."}},
};

// The English cell is unused: English labels are the key in title case.
const std::unordered_map<std::string_view, Cells> kLabels{
    {"meaning", {"", "معنی", "المعنى", "Sens", "Significado", "Bedeutung", "Anlam", "Значение", "Значення", "含义", "意味", "अर्थ", "뜻"}},
    {"full_sentence", {"", "جمله کامل", "الجملة الكاملة", "Phrase complète", "Oración completa", "Ganzer Satz", "Tam cümle", "Полное предложение", "Повне речення", "完整句子", "全文", "पूरा वाक्य", "전체 문장"}},
    {"sentence_meaning", {"", "معنی جمله", "معنى الجملة", "Sens de la phrase", "Significado de la oración", "Satzbedeutung", "Cümle anlamı", "Значение предложения", "Значення речення", "句子含义", "文の意味", "वाक्य का अर्थ", "문장 의미"}},
    {"word_by_word", {"", "کلمه به کلمه", "كلمة بكلمة", "Mot par mot", "Palabra por palabra", "Wort für Wort", "Kelime kelime", "По словам", "Слово за словом", "逐词", "単語ごと", "शब्द-दर-शब्द", "단어별"}},
    {"simple_example", {"", "مثال ساده", "مثال بسيط", "Exemple simple", "Ejemplo simple", "Einfaches Beispiel", "Basit örnek", "Простой пример", "Простий приклад", "简单例句", "簡単な例", "सरल उदाहरण", "쉬운 예문"}},
    {"grammar_example", {"", "مثال گرامر", "مثال نحوي", "Exemple de grammaire", "Ejemplo gramatical", "Grammatikbeispiel", "Dilbilgisi örneği", "Грамматический пример", "Граматичний приклад", "语法例句", "文法例", "व्याकरण उदाहरण", "문법 예문"}},
    {"useful_words", {"", "کلمات مفید", "كلمات مفيدة", "Mots utiles", "Palabras útiles", "Nützliche Wörter", "Yararlı kelimeler", "Полезные слова", "Корисні слова", "有用词语", "役立つ言葉", "उपयोगी शब्द", "유용한 단어"}},
    {"canadian_idiom", {"", "مثال آموزشی کانادایی", "تعبير كندي", "Expression canadienne", "Modismo canadiense", "Kanadische Redewendung", "Kanada deyimi", "Канадская идиома", "Канадський вислів", "加拿大习语", "カナダの慣用句", "कनाडाई मुहावरा", "캐나다식 관용구"}},
    {"repeat", {"", "تکرار", "كرر", "Répéter", "Repetir", "Wiederholen", "Tekrar", "Повтор", "Повтор", "跟读", "繰り返し", "दोहराएँ", "반복"}},
    {"sound_chunks", {"", "بخش\u200Cهای صدا", "مقاطع الصوت", "Sons", "Partes de sonido", "Lautteile", "Ses parçaları", "Звуковые части", "Звукові частини", "发音块", "音のまとまり", "ध्वनि भाग", "소리 조각"}},
    {"tracing", {"", "نوشتن با انگشت", "تتبع الحرف", "Tracer", "Trazar", "Nachzeichnen", "İzleme", "Обводка", "Обведення", "描写", "なぞり書き", "ट्रेसिंग", "따라 쓰기"}},
    {"mouth_hint", {"", "راهنمای دهان", "تلميح الفم", "Indice bouche", "Pista de boca", "Mundhinweis", "Ağız ipucu", "Подсказка рта", "Підказка рота", "口型提示", "口のヒント", "मुख संकेत", "입 모양 힌트"}},
};

}  // namespace

// The row order sets the column order of each Cells table, and "en" must stay first because
// language_index falls back to row 0. A new language needs a row here, a larger size in the array
// types and a cell in each table. The rows are built on the first call and shared by reference
// afterwards.
const std::array<DrawerLanguage, 13>& drawer_languages() {
    static const std::array<DrawerLanguage, 13> rows{{
        {"en", "English", "EN", {0.1, 0.28, 0.7, kFillAlpha}},
        {"fa", "فارسی", "FA", {0.1, 0.55, 0.45, kFillAlpha}},
        {"ar", "العربية", "AR", {0.2, 0.5, 0.25, kFillAlpha}},
        {"fr", "Français", "FR", {0.2, 0.35, 0.9, kFillAlpha}},
        {"es", "Español", "ES", {0.8, 0.32, 0.16, kFillAlpha}},
        {"de", "Deutsch", "DE", {0.36, 0.32, 0.28, kFillAlpha}},
        {"tr", "Türkçe", "TR", {0.75, 0.15, 0.18, kFillAlpha}},
        {"ru", "Русский", "RU", {0.35, 0.2, 0.7, kFillAlpha}},
        {"uk", "Українська", "UK", {0.1, 0.45, 0.85, kFillAlpha}},
        {"zh", "中文", "ZH", {0.75, 0.2, 0.2, kFillAlpha}},
        {"ja", "日本語", "JA", {0.7, 0.22, 0.42, kFillAlpha}},
        {"hi", "हिन्दी", "HI", {0.88, 0.45, 0.12, kFillAlpha}},
        {"ko", "한국어", "KO", {0.25, 0.45, 0.75, kFillAlpha}},
    }};
    return rows;
}

// Reduces any locale spelling to a code that has a row in drawer_languages(), or to "en". "es-MX"
// becomes "es_mx" and then "es"; " FR-ca " becomes "fr_ca" and then "fr"; "pt_BR" becomes "pt",
// which has no row, so the result is "en". A code that is already normal comes back unchanged, so
// normalizing twice does no harm.
std::string normalize_drawer_locale(std::string_view locale) {
    std::string code = eng::replace(eng::to_lower(eng::trim(locale)), "-", "_");
    // Blank and "auto" name no language of their own, so they mean English here; "es_mx" is
    // answered directly as Spanish.
    if (code.empty() || code == "auto" || code == "es_mx") return code == "es_mx" ? "es" : "en";
    const std::size_t underscore = code.find('_');
    // Cuts at the first underscore, so longer tags lose all their extra parts: "zh_hant_tw"
    // becomes "zh".
    if (underscore != std::string::npos) code = code.substr(0, underscore);
    for (const DrawerLanguage& row : drawer_languages()) {
        if (row.code == code) return code;
    }
    return "en";
}

// The name is written in the language itself, so "de" gives "Deutsch". An unknown locale gives
// "English".
std::string drawer_language_name(std::string_view locale) {
    return std::string(drawer_languages()[language_index(normalize_drawer_locale(locale))].label);
}

// Compares the code exactly, so pass a normalized one: "fr" gets its own colour, while "FR" or
// "fr_CA" gets the neutral one at the end.
eng::Color drawer_language_color(std::string_view code) {
    for (const DrawerLanguage& row : drawer_languages()) {
        if (row.code == code) return row.fill;
    }
    return {0.18, 0.32, 0.38, kFillAlpha};
}

// Expects a normalized code as well: "fa" is right-to-left here, "fa_IR" is not.
bool drawer_locale_is_rtl(std::string_view code) { return code == "fa" || code == "ar"; }

std::string drawer_loading_text(std::string_view code) { return cell(kLoading, code); }
std::string drawer_not_found_text(std::string_view code) { return cell(kNotFound, code); }

// English is read from the table like the other languages. An unknown key gives an empty string,
// unlike drawer_label_text, which makes a label from the key itself.
std::string drawer_search_text(std::string_view key, std::string_view code) {
    const auto it = kSearchTexts.find(key);
    return it == kSearchTexts.end() ? std::string() : cell(it->second, code);
}

std::string drawer_label_text(std::string_view key, std::string_view code) {
    const std::string normal = normalize_drawer_locale(code);
    const auto it = kLabels.find(key);
    // English has to leave here, since its cells in kLabels are empty and would give a blank
    // label. An unknown key takes the same way out, so it shows its English form in the other
    // languages too.
    if (normal == "en" || it == kLabels.end()) return eng::title_case(key);
    // For example, "repeat" with "de-AT" is normalized to "de" and gives "Wiederholen".
    return cell(it->second, normal);
}

}  // namespace game::wordhelp
