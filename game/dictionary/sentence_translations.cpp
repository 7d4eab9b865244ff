/*
 * Translates the fixed sentence shapes of the lessons by matching a cleaned key against known
 * sentences and patterns, then filling the word's meaning and the letter into the text for the
 * language. translate_sentence_fallback settles the language and hands over to
 * known_full_sentence_translation, which tries the exact sentence, the two word patterns, the
 * letter sentence, the five templates and the concept sentences, in that order. Word meanings and
 * stored translations come in as callbacks, so the only data kept here are constant tables. An
 * empty result means that nothing matched.
 */
#include "game/dictionary/sentence_translations.h"

#include <array>
#include <optional>

#include "engine/core/string_utils.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

namespace {

// Texts in the twelve languages fa ar fr es de tr ru uk zh ja hi ko;
// "{W}" stands for the word's meaning and "{L}" for the letter.
using Texts = std::array<std::string_view, 12>;

// Position i in kLanguageCodes goes with text i - 1, because the first code has no text in these
// tables; the two orders must stay in step. The first code, or one that is not found, gives an
// empty view, and fill then has nothing to fill and returns an empty text.
std::string_view text_for(const Texts& texts, std::string_view lang) {
    for (std::size_t i = 1; i < kLanguageCodes.size(); ++i)
        if (kLanguageCodes[i] == lang) return texts[i - 1];
    return {};
}

// Callers pass "" for the letter when their pattern has no "{L}". With the German letter template,
// "Ameise" and "A" give "Der Buchstabe A steht für „Ameise“."
std::string fill(std::string_view pattern, const std::string& word, const std::string& letter) {
    return eng::replace(eng::replace(pattern, "{W}", word), "{L}", letter);
}

// Kept in the form of a sentence clean key, in lower case and without marks, because it is
// compared with the key directly and is not cleaned first.
constexpr std::string_view kExactSentence = "did you know growth is built through practice reflection and steady support";
// The slots follow the language order given for Texts. A text in the wrong slot would still
// compile and be returned for another language, and a text left out at the end would leave an
// empty view there.
const Texts kExactTranslation{
    "آیا می‌دانستی؟ رشد با تمرین، تأمل و حمایت پیوسته ساخته می‌شود.",
    "هل تعلم؟ النمو يُبنى بالممارسة والتأمل والدعم المستمر.",
    "Le savais-tu ? La croissance se construit par la pratique, la réflexion et un soutien constant.",
    "¿Sabías que? El crecimiento se construye con práctica, reflexión y apoyo constante.",
    "Wusstest du? Wachstum entsteht durch Übung, Nachdenken und beständige Unterstützung.",
    "Biliyor muydun? Gelişim; pratik, düşünme ve düzenli destekle oluşur.",
    "А ты знал? Рост складывается из практики, размышлений и постоянной поддержки.",
    "А ти знав? Зростання будується завдяки практиці, роздумам і постійній підтримці.",
    "你知道吗？成长来自练习、反思和稳定的支持。",
    "知ってた？成長は、練習とふりかえりと変わらない支えでつくられます。",
    "क्या तुम जानते हो? विकास अभ्यास, चिंतन और लगातार सहारे से बनता है।",
    "알고 있었나요? 성장은 연습과 성찰, 꾸준한 지지로 이루어져요."};

// Needs only the word: "this picture helps me learn the word kite" with the German meaning
// "Drachen" gives "Dieses Bild hilft mir, das Wort „Drachen“ zu lernen."
const Texts kPictureHelpsPattern{
    "این تصویر به من کمک می‌کند واژهٔ «{W}» را یاد بگیرم.",
    "هذه الصورة تساعدني على تعلّم كلمة «{W}».",
    "Cette image m'aide à apprendre le mot « {W} ».",
    "Esta imagen me ayuda a aprender la palabra «{W}».",
    "Dieses Bild hilft mir, das Wort „{W}“ zu lernen.",
    "Bu resim \"{W}\" kelimesini öğrenmeme yardım ediyor.",
    "Эта картинка помогает мне выучить слово «{W}».",
    "Ця картинка допомагає мені вивчити слово «{W}».",
    "这张图片帮助我学习“{W}”这个词。",
    "この絵は「{W}」ということばを覚えるのに役立ちます。",
    "यह चित्र मुझे शब्द \"{W}\" सीखने में मदद करता है।",
    "이 그림은 내가 \"{W}\"라는 낱말을 배우도록 도와줘요."};

// Needs both marks filled. The word is replaced by its meaning, while the letter is taken from the
// English sentence and only put in upper case.
const Texts kBeginsWithPattern{
    "واژهٔ «{W}» با حرف {L} شروع می‌شود.",
    "كلمة «{W}» تبدأ بالحرف {L}.",
    "Le mot « {W} » commence par la lettre {L}.",
    "La palabra «{W}» empieza con la letra {L}.",
    "Das Wort „{W}“ beginnt mit dem Buchstaben {L}.",
    "\"{W}\" kelimesi {L} harfiyle başlar.",
    "Слово «{W}» начинается с буквы {L}.",
    "Слово «{W}» починається з літери {L}.",
    "“{W}”这个词以字母 {L} 开头。",
    "「{W}」ということばは {L} の文字で始まります。",
    "शब्द \"{W}\" अक्षर {L} से शुरू होता है।",
    "\"{W}\"라는 낱말은 {L} 글자로 시작해요."};

// The five lesson templates, tried in this order.
const Texts kMovesTemplate{
    "{W} از جایی به جای دیگر می‌رود.", "{W} يتنقّل من مكان إلى آخر.", "{W} se déplace d'un endroit à un autre.",
    "{W} se mueve de un lugar a otro.", "{W} bewegt sich von einem Ort zum anderen.", "{W} bir yerden başka bir yere gider.",
    "{W} перемещается с места на место.", "{W} переміщується з місця на місце.", "{W}从一个地方移动到另一个地方。",
    "{W}はある場所から別の場所へ動きます。", "{W} एक जगह से दूसरी जगह जाता है।", "{W}은(는) 한 곳에서 다른 곳으로 움직여요."};
// The letter sentence alone ("A is for Ant."): what follows it is another
// sentence, translated on its own.
const Texts kLetterIsForTemplate{
    "حرف {L} برای «{W}» است.", "الحرف {L} لـ«{W}».", "La lettre {L} est pour « {W} ».", "La letra {L} es de «{W}».",
    "Der Buchstabe {L} steht für „{W}“.", "{L} harfi \"{W}\" içindir.", "Буква {L} — это «{W}».", "Літера {L} — це «{W}».",
    "字母 {L} 代表“{W}”。", "{L} の文字は「{W}」の {L}。", "अक्षर {L} से \"{W}\"।", "{L} 글자는 \"{W}\"의 글자예요."};
// The article belongs to the fixed opening "i look at a ", so it does not become part of the word
// that is looked up.
const Texts kLookAtTemplate{
    "به «{W}» نگاه می‌کنم و دربارهٔ طبیعت فکر می‌کنم.", "أنظر إلى «{W}» وأفكّر في الطبيعة.",
    "Je regarde « {W} » et je pense à la nature.", "Miro «{W}» y pienso en la naturaleza.",
    "Ich schaue „{W}“ an und denke an die Natur.", "\"{W}\" resmine bakar ve doğayı düşünürüm.",
    "Я смотрю на «{W}» и думаю о природе.", "Я дивлюся на «{W}» і думаю про природу.", "我看着“{W}”，想一想大自然。",
    "「{W}」を見て、自然について考えます。", "मैं \"{W}\" को देखता हूँ और प्रकृति के बारे में सोचता हूँ।",
    "나는 \"{W}\"을(를) 보고 자연에 대해 생각해요."};
const Texts kLearnAboutTemplate{
    "دربارهٔ «{W}» و جایی که زندگی می‌کند یاد می‌گیرم.", "أتعلّم عن «{W}» وأين يعيش.",
    "J'apprends ce qu'est « {W} » et où il vit.", "Aprendo sobre «{W}» y dónde vive.",
    "Ich lerne etwas über „{W}“ und wo es lebt.", "\"{W}\" ve nerede yaşadığı hakkında bilgi edinirim.",
    "Я узнаю о «{W}» и о том, где он живёт.", "Я дізнаюся про «{W}» і де він живе.", "我了解“{W}”以及它住在哪里。",
    "「{W}」とそのすみかについて学びます。", "मैं \"{W}\" के बारे में और वह कहाँ रहता है, यह सीखता हूँ।",
    "나는 \"{W}\"와(과) 그것이 사는 곳에 대해 배워요."};
// The opening for this one is "i learn " without an article, so whatever stands between it and the
// ending is looked up as the word.
const Texts kBrightPictureTemplate{
    "«{W}» را با یک تصویر روشن از طبیعت یاد می‌گیرم.", "أتعلّم «{W}» مع صورة مشرقة من الطبيعة.",
    "J'apprends « {W} » avec une belle image de la nature.", "Aprendo «{W}» con una imagen luminosa de la naturaleza.",
    "Ich lerne „{W}“ mit einem hellen Naturbild.", "\"{W}\" kelimesini parlak bir doğa resmiyle öğrenirim.",
    "Я учу «{W}» по яркой картинке природы.", "Я вчу «{W}» за яскравою картинкою природи.", "我通过一张明亮的自然图片学习“{W}”。",
    "明るい自然の絵で「{W}」を学びます。", "मैं प्रकृति की एक चमकीली तस्वीर के साथ \"{W}\" सीखता हूँ।",
    "밝은 자연 그림으로 \"{W}\"을(를) 배워요."};

// The concept sentences: each translation belongs to its own English
// sentence only. A lesson that merely names the concept ("Growth means our
// brain gets stronger ...") is another sentence and is not translated here.
struct ConceptSentence {
    // Written as a normal sentence with capitals and marks; the look-up cleans it before
    // comparing, unlike kExactSentence, which is stored clean.
    std::string_view english;
    Texts texts;
};
// The table is built on the first call and kept until the program ends, so the returned reference
// and the views into the literals stay valid. The count stands in both array types, so another
// sentence means raising both.
const std::array<ConceptSentence, 6>& concept_sentences() {
    static const std::array<ConceptSentence, 6> sentences{{
        {"You should know: support helps people improve through respectful guidance and repeated practice.",
         {"بدان: حمایت با راهنمایی محترمانه و تمرین پیوسته به پیشرفت آدم‌ها کمک می‌کند.",
          "اعلم: الدعم يساعد الناس على التحسّن بالتوجيه المحترم والممارسة المتكررة.",
          "À savoir : le soutien aide chacun à progresser grâce à des conseils respectueux et à la pratique répétée.",
          "Debes saber: el apoyo ayuda a mejorar con una guía respetuosa y práctica repetida.",
          "Gut zu wissen: Unterstützung hilft Menschen, durch respektvolle Anleitung und Übung besser zu werden.",
          "Bilmelisin: destek, saygılı rehberlik ve tekrarlı pratikle insanların gelişmesine yardım eder.",
          "Важно знать: поддержка помогает людям расти благодаря уважительным советам и практике.",
          "Варто знати: підтримка допомагає людям зростати завдяки шанобливим порадам і практиці.",
          "你要知道：支持通过尊重的引导和反复练习帮助人们进步。",
          "知っておこう：支えは、思いやりのある手助けとくり返しの練習で人を成長させます。",
          "जान लो: सम्मान भरा मार्गदर्शन और बार-बार अभ्यास लोगों को बेहतर बनने में मदद करता है।",
          "알아 두세요: 지지는 존중하는 안내와 반복 연습으로 사람들이 나아지도록 도와요."}},
        {"Did you know? Respect helps people feel safe, heard and valued.",
         {"آیا می‌دانستی؟ احترام باعث می‌شود آدم‌ها احساس امنیت، شنیده‌شدن و ارزشمندی کنند.",
          "هل تعلم؟ الاحترام يجعل الناس يشعرون بالأمان وبأنهم مسموعون ومقدَّرون.",
          "Le savais-tu ? Le respect aide chacun à se sentir en sécurité, écouté et apprécié.",
          "¿Sabías que? El respeto ayuda a las personas a sentirse seguras, escuchadas y valoradas.",
          "Wusstest du? Respekt hilft Menschen, sich sicher, gehört und wertgeschätzt zu fühlen.",
          "Biliyor muydun? Saygı insanların kendini güvende, dinlenmiş ve değerli hissetmesini sağlar.",
          "А ты знал? Уважение помогает людям чувствовать себя в безопасности, услышанными и ценными.",
          "А ти знав? Повага допомагає людям почуватися в безпеці, почутими й цінними.",
          "你知道吗？尊重让人感到安全、被倾听、被重视。", "知ってた？尊重されると、人は安心し、聞いてもらえ、大切にされていると感じます。",
          "क्या तुम जानते हो? सम्मान से लोग सुरक्षित, सुने गए और मूल्यवान महसूस करते हैं।",
          "알고 있었나요? 존중은 사람들이 안전하고, 존중받고, 소중하다고 느끼게 해요."}},
        {"Did you know? Growth happens when small helpful actions are repeated with patience.",
         {"آیا می‌دانستی؟ رشد وقتی اتفاق می‌افتد که کارهای کوچک و مفید با صبر تکرار شوند.",
          "هل تعلم؟ النمو يحدث عندما تتكرر الأفعال الصغيرة المفيدة بصبر.",
          "Le savais-tu ? On grandit quand de petites actions utiles sont répétées avec patience.",
          "¿Sabías que? El crecimiento llega cuando se repiten con paciencia pequeñas acciones útiles.",
          "Wusstest du? Wachstum entsteht, wenn kleine hilfreiche Schritte geduldig wiederholt werden.",
          "Biliyor muydun? Küçük ve yararlı davranışlar sabırla tekrarlanınca gelişim olur.",
          "А ты знал? Рост приходит, когда маленькие полезные дела повторяются с терпением.",
          "А ти знав? Зростання приходить, коли маленькі корисні справи повторюються з терпінням.",
          "你知道吗？耐心地重复小小的好行动，就会带来成长。", "知ってた？小さな良い行動を根気よくくり返すと、人は成長します。",
          "क्या तुम जानते हो? छोटे अच्छे काम धैर्य से दोहराने पर विकास होता है।",
          "알고 있었나요? 작고 도움이 되는 행동을 꾸준히 반복하면 성장해요."}},
        {"You should know: reflection helps people learn from a choice and try a better next step.",
         {"بدان: تأمل به آدم‌ها کمک می‌کند از یک انتخاب یاد بگیرند و قدم بعدی بهتری بردارند.",
          "اعلم: التأمل يساعد الناس على التعلّم من اختيارهم وتجربة خطوة تالية أفضل.",
          "À savoir : réfléchir aide à apprendre d'un choix et à essayer une meilleure étape ensuite.",
          "Debes saber: reflexionar ayuda a aprender de una decisión y probar un mejor paso.",
          "Gut zu wissen: Nachdenken hilft, aus einer Entscheidung zu lernen und einen besseren nächsten Schritt zu versuchen.",
          "Bilmelisin: düşünmek, bir seçimden ders almaya ve daha iyi bir adım denemeye yardım eder.",
          "Важно знать: размышление помогает учиться на своём выборе и делать следующий шаг лучше.",
          "Варто знати: роздуми допомагають учитися на своєму виборі й робити наступний крок краще.",
          "你要知道：反思帮助人们从选择中学习，并尝试更好的下一步。",
          "知っておこう：ふりかえると、選んだことから学び、次はもっと良い一歩をためせます。",
          "जान लो: चिंतन से लोग अपने चुनाव से सीखते हैं और अगला बेहतर कदम आज़माते हैं।",
          "알아 두세요: 성찰은 선택에서 배우고 더 나은 다음 걸음을 해 보게 도와요."}},
        {"Did you know? Effort turns talent into progress through steady practice.",
         {"آیا می‌دانستی؟ تلاش، استعداد را با تمرین پیوسته به پیشرفت تبدیل می‌کند.",
          "هل تعلم؟ الجهد يحوّل الموهبة إلى تقدّم بالممارسة المستمرة.",
          "Le savais-tu ? L'effort transforme le talent en progrès grâce à une pratique régulière.",
          "¿Sabías que? El esfuerzo convierte el talento en progreso con práctica constante.",
          "Wusstest du? Anstrengung macht aus Talent Fortschritt, durch beständiges Üben.",
          "Biliyor muydun? Çaba, düzenli pratikle yeteneği ilerlemeye dönüştürür.",
          "А ты знал? Старание превращает талант в успехи благодаря постоянной практике.",
          "А ти знав? Старання перетворює талант на успіхи завдяки постійній практиці.",
          "你知道吗？努力通过持续练习把天赋变成进步。", "知ってた？がんばりは、続けて練習することで才能を進歩に変えます。",
          "क्या तुम जानते हो? मेहनत लगातार अभ्यास से प्रतिभा को प्रगति में बदलती है।",
          "알고 있었나요? 노력은 꾸준한 연습으로 재능을 발전으로 바꿔요."}},
        {"Did you know? Listening helps people feel heard before advice is given.",
         {"آیا می‌دانستی؟ گوش دادن باعث می‌شود آدم‌ها پیش از شنیدن نصیحت، احساس کنند شنیده شده‌اند.",
          "هل تعلم؟ الإصغاء يجعل الناس يشعرون بأنهم مسموعون قبل تقديم النصيحة.",
          "Le savais-tu ? Écouter aide chacun à se sentir entendu avant de recevoir un conseil.",
          "¿Sabías que? Escuchar ayuda a que las personas se sientan oídas antes de recibir un consejo.",
          "Wusstest du? Zuhören hilft Menschen, sich gehört zu fühlen, bevor sie einen Rat bekommen.",
          "Biliyor muydun? Dinlemek, öğüt verilmeden önce insanların duyulduğunu hissetmesini sağlar.",
          "А ты знал? Когда мы слушаем, люди чувствуют, что их услышали, ещё до совета.",
          "А ти знав? Коли ми слухаємо, люди відчувають, що їх почули, ще до поради.",
          "你知道吗？先倾听，能让人在得到建议之前感到被理解。", "知ってた？アドバイスの前によく聞くと、相手は聞いてもらえたと感じます。",
          "क्या तुम जानते हो? सलाह देने से पहले सुनने से लोग महसूस करते हैं कि उन्हें सुना गया।",
          "알고 있었나요? 조언하기 전에 들어 주면 사람들은 자기 말을 들어 주었다고 느껴요."}},
    }};
    return sentences;
}

// Gives a word cut from a lower-case key its capital back before the meaning is looked up, as in
// "kite" to "Kite".
std::string first_letters_upper(std::string_view word) { return eng::title_case(word); }

// The phrase must start at byte 1, which leaves exactly one byte for the letter. "a is for ant"
// passes; in "this is for ant" the phrase starts at 4, so it fails.
bool has_letter_shape(std::string_view key) { return eng::find(key, " is for ") == 1; }

// A text whose first sentence is a letter sentence: its word as the sentence
// writes it and the text after that sentence. "A is for Ant. An ant is
// small." gives "Ant" and "An ant is small.", "X is for X-ray." gives "X-ray"
// and ""; no word when the first sentence has no letter shape.
struct LetterLead {
    std::string word, rest;
};
LetterLead letter_lead(std::string_view sentence) {
    // The first end mark closes the letter sentence; in "A is for Ant. An ant is small." it is at
    // 12. Without a mark find_first_of gives npos, which min turns into the full length, so the
    // whole text becomes the lead.
    const std::size_t end = std::min(sentence.find_first_of(".!?"), sentence.size());
    const std::string lead = eng::trim(sentence.substr(0, end));
    if (!has_letter_shape(sentence_clean_key(lead))) return {};
    // The key only decides the shape; the word is cut from the lead, which still has its capitals
    // and hyphens. The search runs on a lower-case copy, so its offset fits the lead only while
    // lowering the case keeps the length. In the example it is 1, and 1 + 8 = 9 is where "Ant"
    // starts.
    const std::size_t at = eng::to_lower(lead).find(" is for ");
    // The cleaned key can have the letter shape where the lead, with its own spacing or marks,
    // does not contain the phrase; then there is no word.
    if (at == std::string::npos) return {};
    // The rest starts after the end mark, at 13 in the example. For a text without a mark, end + 1
    // lies past the end and substr would throw, so min holds it at the size, which gives an empty
    // rest.
    return {eng::trim(std::string_view(lead).substr(at + 8)), eng::trim(sentence.substr(std::min(end + 1, sentence.size())))};
}

}  // namespace

// Expects a key that is already cleaned and cuts the word out from between a fixed opening and
// ending. The word goes to meaning just as the key has it, so a caller that wants another form
// wraps meaning first, as known_full_sentence_translation does.
std::string language_sentence_template_translation(std::string_view key_view, const std::string& lang,
                                                   const WordMeaning& meaning) {
    const std::string key(key_view);
    auto between = [&key](std::string_view open, std::string_view close) -> std::optional<std::string> {
        // The length test stops the opening and the ending from sharing characters. "i look at a
        // and think about nature" passes both text tests through one shared space, but its 34
        // bytes are fewer than 12 + 23, and the unsigned subtraction below would wrap round.
        if (!eng::begins_with(key, open) || !eng::ends_with(key, close) || key.size() < open.size() + close.size())
            return std::nullopt;
        // For "the kite moves from one place to another" this takes 40 - 4 - 32 = 4 bytes from
        // offset 4, which is "kite".
        return eng::trim(std::string_view(key).substr(open.size(), key.size() - open.size() - close.size()));
    };
    auto render = [&](const Texts& texts, const std::string& word, const std::string& letter) {
        return fill(text_for(texts, lang), meaning(word, lang), letter);
    };
    if (auto word = between("the ", " moves from one place to another")) return render(kMovesTemplate, *word, "");
    // Everything after the phrase is taken as the word, so this branch fits a key that holds the
    // letter sentence alone.
    if (has_letter_shape(key)) {
        const std::string letter = eng::to_upper(eng::substr(key, 0, 1));
        // The word starts at 9: one byte for the letter and eight for " is for ".
        return render(kLetterIsForTemplate, eng::trim(eng::substr(key, 9)), letter);
    }
    if (auto word = between("i look at a ", " and think about nature")) return render(kLookAtTemplate, *word, "");
    if (auto word = between("i learn about a ", " and where it lives")) return render(kLearnAboutTemplate, *word, "");
    // This opening also begins the sentences of the template above, so it is the ending that tells
    // the two apart.
    if (auto word = between("i learn ", " with a bright nature picture")) return render(kBrightPictureTemplate, *word, "");
    return {};
}

// Returns at the first shape that fits. The two word patterns also end the search with an empty
// result when their fixed words are there but the remainder does not fit, so the later steps do
// not see such a sentence.
std::string known_full_sentence_translation(std::string_view sentence, const std::string& lang, const WordMeaning& meaning,
                                           const SentenceTranslation& stored) {
    // A stored translation goes before a built-in one, and stored is tested first because calling
    // an empty std::function throws. The recursion ends because the rest is shorter than the text
    // it was cut from: "A is for Ant. B is for Bee." goes one level down for the second sentence.
    const auto translate_rest = [&](const std::string& rest) {
        std::string text = stored ? stored(rest, lang) : std::string();
        return text.empty() ? known_full_sentence_translation(rest, lang, meaning, stored) : text;
    };
    const std::string key = sentence_clean_key(sentence);
    if (key == kExactSentence) return std::string(text_for(kExactTranslation, lang));
    // The words taken from the key are in lower case, so they get their capitals on the way to
    // meaning. The wrapper refers to the caller's meaning and must not be kept beyond this call.
    const WordMeaning titled = [&meaning](const std::string& word, const std::string& l) {
        return meaning(first_letters_upper(word), l);
    };
    constexpr std::string_view kPicturePrefix = "this picture helps me learn the word ";
    // A pattern translates only a sentence of exactly its shape: one that says
    // more ("... the word kite today.") has words the pattern would drop.
    if (eng::begins_with(key, kPicturePrefix)) {
        const std::string word = eng::trim(key.substr(kPicturePrefix.size()));
        if (word.empty() || eng::contains(word, " ")) return {};
        return fill(text_for(kPictureHelpsPattern, lang), titled(word, lang), "");
    }
    if (eng::contains(key, " begins with the letter ")) {
        const eng::PackedStringArray pieces = eng::split(key, " begins with the letter ", false);
        // A phrase that occurs twice splits into more than two pieces and is refused. The letter
        // must be a single byte: "k" passes, "k today" with its 7 bytes does not, and neither does
        // a letter that takes two bytes in UTF-8.
        if (pieces.size() != 2 || eng::trim(pieces[1]).size() != 1) return {};
        return fill(text_for(kBeginsWithPattern, lang), titled(pieces[0], lang), eng::to_upper(eng::trim(pieces[1])));
    }
    // Works on the sentence and not on the key, because it needs the end mark to split at. It has
    // to come before the templates, whose letter branch would take the word and the following
    // sentence as one word.
    if (const LetterLead lead = letter_lead(sentence); !lead.word.empty()) {
        const std::string letter = eng::to_upper(eng::substr(key, 0, 1));
        std::string text = fill(text_for(kLetterIsForTemplate, lang), titled(lead.word, lang), letter);
        // The next sentence only where its own translation is known: never a
        // made-up one.
        const std::string rest = lead.rest.empty() ? std::string() : translate_rest(lead.rest);
        return rest.empty() ? text : text + " " + rest;
    }
    // titled is handed on in place of meaning, so the templates look up "Kite" where the key has
    // "kite".
    if (std::string templated = language_sentence_template_translation(key, lang, titled); !templated.empty())
        return templated;
    for (const ConceptSentence& concept_sentence : concept_sentences()) {
        // Both sides go through sentence_clean_key, so a difference that it removes, such as a
        // missing question mark after "Did you know", does not prevent a match.
        if (key == sentence_clean_key(concept_sentence.english)) return std::string(text_for(concept_sentence.texts, lang));
    }
    return {};
}

std::string translate_sentence_fallback(std::string_view sentence, std::string_view locale, const WordMeaning& meaning,
                                        const SentenceTranslation& stored) {
    // Cleaned first, because the test for "en" and the search in text_for compare whole codes.
    const std::string lang = clean_locale(locale);
    // English has to leave here: the tables hold no English text, so going on would lose the
    // sentence and give an empty result.
    if (lang == "en") return std::string(sentence);
    return known_full_sentence_translation(sentence, lang, meaning, stored);
}

}  // namespace game::dictionary
