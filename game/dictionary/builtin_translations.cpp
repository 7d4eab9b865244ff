/*
 * Answers a word key with its built-in texts in the 13 dictionary languages, taken from three
 * constant tables compiled into the program. Each public function owns one table: its first call
 * builds a hash index from key to row, and that call and later ones look the key up there and copy
 * the row into a new dictionary of language code to text. The tables never consult each other, so
 * a key held by two of them gives different texts depending on the function asked, and the caller
 * decides which answer wins. An unknown key gives an empty dictionary. The indexes are the only
 * state kept between calls, and nothing changes them once built.
 */
#include "game/dictionary/builtin_translations.h"

#include <array>
#include <unordered_map>

#include "game/dictionary/dictionary_languages.h"

namespace game::dictionary {

namespace {

// One row: the word key, then the cells in the order of kLanguageCodes.
struct Row {
    // Matched byte for byte, so it must be spelled exactly as callers ask for it. The keys in
    // these tables are lower case and hold no blanks, even where the shown text does: "i" has the
    // English cell "I", and "questionmark" has "question mark". Nothing here trims or lowers a
    // key, so asking for "I" or "question mark" finds no row. The view points into a string
    // literal, which lives as long as the program.
    std::string_view key;
    // The position alone decides the language: 0 is en, 3 is fr, 5 is de, 12 is ko. A row with
    // more than 13 cells does not compile, but a row with fewer does: the missing cells at the end
    // become empty views and are handed out as empty texts. A cell left out in the middle moves
    // each later text one language forward, also without a compile error, so count the cells when
    // adding or editing a row.
    std::array<std::string_view, 13> cells;
};

using Index = std::unordered_map<std::string_view, const Row*>;

// Builds the lookup from key to row for one table. Taking the array by reference lets the compiler
// deduce N, so rows can be added without keeping a count anywhere. The index copies no text: its
// keys are views and its values are pointers into the table, so the table must outlive the index.
// That holds for the constant tables of this namespace; an array local to a function would leave
// the index dangling once that function returned.
template <std::size_t N> Index index_of(const Row (&rows)[N]) {
    Index index;
    // The loop variable must stay a reference. With a copy, &r would be the address of a loop
    // local, and each stored pointer would dangle after its turn. emplace does not overwrite, so
    // if one table held the same key twice, the first row would win and the later one would never
    // be found, with no error. No table repeats a key now; search the table before adding a row.
    for (const Row& r : rows) index.emplace(r.key, &r);
    // Handing the map over to the caller's static does not disturb the pointers inside it, because
    // they refer to rows of the table and not to anything stored in the map.
    return index;
}

// Turns one table row into a dictionary of language code to text. The key is needed only during
// the call, since the result keeps no reference to it. Cells are copied as they stand, with no
// cleaning and no test for texts that repeat the key: "robot" in the extra table yields "robot"
// for fr, es and tr, and "Roboter" for de. A caller that wants such texts left out has to filter
// the result itself.
eng::Dictionary row_map(const Index& index, std::string_view key) {
    // The index is keyed by string_view, so the lookup compares characters, not addresses, and
    // needs no temporary std::string. No row has an empty key, so an empty key takes the same path
    // as an unknown word.
    const auto it = index.find(key);
    // This check has to come before the row pointer is used, because the end iterator may not be
    // dereferenced. The empty dictionary is the sign for "not in this table": a found row sets an
    // entry for each language code, even for an empty cell, so a hit is not mistaken for a miss.
    if (it == index.end()) return {};
    eng::Dictionary out;
    // One counter walks the language codes and the cells together, which is what ties a text to
    // its language. For "plan" in the first table, i = 3 stores "projet" under fr, i = 4 stores
    // "plan" under es and i = 5 stores "Vorhaben" under de. The bound comes from kLanguageCodes
    // while cells[i] is not range checked, so the list of codes must not grow past 13 unless the
    // array and the rows grow with it. Reordering the codes alone would still compile but file the
    // texts under the wrong languages.
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) out.set(kLanguageCodes[i], std::string(it->second->cells[i]));
    // The dictionary is built anew on each call and holds its own copies of the texts, so a caller
    // may change or extend it without affecting the table or what the next lookup returns.
    return out;
}

//            en             fa             ar              fr              es              de              tr              ru              uk              zh        ja            hi          ko
const Row kHardRows[] = {
    {"exercise", {"exercise", "ورزش", "تمرين", "exercice", "ejercicio", "Übung", "egzersiz", "упражнение", "вправа", "锻炼", "運動", "व्यायाम", "운동"}},
    {"kind", {"kind", "مهربان", "لطيف", "gentil", "amable", "freundlich", "nazik", "добрый", "добрий", "善良", "やさしい", "दयालु", "친절한"}},
    {"plant", {"plant", "گیاه", "نبات", "plante", "planta", "Pflanze", "bitki", "растение", "рослина", "植物", "植物", "पौधा", "식물"}},
    {"plants", {"plants", "گیاهان", "نباتات", "plantes", "plantas", "Pflanzen", "bitkiler", "растения", "рослини", "植物", "植物", "पौधे", "식물들"}},
    {"vegetable", {"vegetable", "سبزی", "خضار", "légume", "verdura", "Gemüse", "sebze", "овощ", "овоч", "蔬菜", "野菜", "सब्ज़ी", "채소"}},
    {"vegetables", {"vegetables", "سبزیجات", "خضروات", "légumes", "verduras", "Gemüse", "sebzeler", "овощи", "овочі", "蔬菜", "野菜", "सब्ज़ियाँ", "채소"}},
    {"fresh", {"fresh", "تازه", "طازج", "frais", "fresco", "frisch", "taze", "свежий", "свіжий", "新鲜", "新鮮な", "ताज़ा", "신선한"}},
    {"food", {"food", "غذا", "طعام", "nourriture", "comida", "Essen", "yemek", "еда", "їжа", "食物", "食べ物", "खाना", "음식"}},
    {"habit", {"habit", "عادت", "عادة", "habitude", "hábito", "Gewohnheit", "alışkanlık", "привычка", "звичка", "习惯", "習慣", "आदत", "습관"}},
    {"habits", {"habits", "عادت‌ها", "عادات", "habitudes", "hábitos", "Gewohnheiten", "alışkanlıklar", "привычки", "звички", "习惯", "習慣", "आदतें", "습관들"}},
    {"healthy", {"healthy", "سالم", "صحي", "sain", "sano", "gesund", "sağlıklı", "здоровый", "здоровий", "健康", "健康な", "स्वस्थ", "건강한"}},
    {"calm", {"calm", "آرام", "هادئ", "calme", "tranquilo", "ruhig", "sakin", "спокойный", "спокійний", "平静", "落ち着いた", "शांत", "차분한"}},
    {"confidence", {"confidence", "اعتماد به نفس", "ثقة بالنفس", "confiance", "confianza", "Selbstvertrauen", "özgüven", "уверенность", "впевненість", "自信", "自信", "आत्मविश्वास", "자신감"}},
    {"opportunity", {"opportunity", "فرصت", "فرصة", "occasion", "oportunidad", "Gelegenheit", "fırsat", "возможность", "можливість", "机会", "チャンス", "अवसर", "기회"}},
    {"yes", {"yes", "بله", "نعم", "oui", "sí", "ja", "evet", "да", "так", "是", "はい", "हाँ", "네"}},
    {"no", {"no", "نه", "لا", "non", "no", "nein", "hayır", "нет", "ні", "不", "いいえ", "नहीं", "아니요"}},
    {"new", {"new", "جدید", "جديد", "nouveau", "nuevo", "neu", "yeni", "новый", "новий", "新", "新しい", "नया", "새로운"}},
    {"idea", {"idea", "فکر", "فكرة", "idée", "idea", "Idee", "fikir", "идея", "ідея", "主意", "アイデア", "विचार", "생각"}},
    {"body", {"body", "بدن", "جسم", "corps", "cuerpo", "Körper", "vücut", "тело", "тіло", "身体", "体", "शरीर", "몸"}},
    {"choice", {"choice", "انتخاب", "اختيار", "choix", "elección", "Wahl", "seçim", "выбор", "вибір", "选择", "選択", "चुनाव", "선택"}},
    {"choices", {"choices", "انتخاب‌ها", "اختيارات", "choix", "elecciones", "Entscheidungen", "seçimler", "выбор", "вибір", "选择", "選択", "विकल्प", "선택들"}},
    {"learn", {"learn", "یاد گرفتن", "يتعلم", "apprendre", "aprender", "lernen", "öğrenmek", "учиться", "вчитися", "学习", "学ぶ", "सीखना", "배우다"}},
    {"learning", {"learning", "یادگیری", "تعلّم", "apprentissage", "aprendizaje", "Lernen", "öğrenme", "учёба", "навчання", "学习", "学び", "सीखना", "배움"}},
    {"listen", {"listen", "گوش دادن", "يستمع", "écouter", "escuchar", "zuhören", "dinlemek", "слушать", "слухати", "听", "聞く", "सुनना", "듣다"}},
    {"read", {"read", "خواندن", "يقرأ", "lire", "leer", "lesen", "okumak", "читать", "читати", "读", "読む", "पढ़ना", "읽다"}},
    {"say", {"say", "گفتن", "يقول", "dire", "decir", "sagen", "söylemek", "сказать", "сказати", "说", "言う", "कहना", "말하다"}},
    {"share", {"share", "تقسیم کردن", "يشارك", "partager", "compartir", "teilen", "paylaşmak", "делиться", "ділитися", "分享", "分ける", "बाँटना", "나누다"}},
    {"help", {"help", "کمک", "مساعدة", "aide", "ayuda", "Hilfe", "yardım", "помощь", "допомога", "帮助", "助ける", "मदद", "돕다"}},
    {"k", {"K", "حرف کِی", "حرف K", "la lettre K", "la letra K", "der Buchstabe K", "K harfi", "буква K", "літера K", "字母K", "Kの文字", "अक्षर K", "알파벳 K"}},
    {"l", {"L", "حرف اِل", "حرف L", "la lettre L", "la letra L", "der Buchstabe L", "L harfi", "буква L", "літера L", "字母L", "Lの文字", "अक्षर L", "알파벳 L"}},
    {"keep", {"keep", "نگه داشتن", "يحتفظ", "garder", "guardar", "behalten", "tutmak", "хранить", "зберігати", "保持", "保つ", "रखना", "지키다"}},
    {"trying", {"trying", "تلاش کردن", "المحاولة", "essayer", "intentando", "versuchen", "denemek", "пытаться", "намагатися", "尝试", "挑戦する", "कोशिश करना", "노력하기"}},
    {"until", {"until", "تا وقتی که", "حتى", "jusqu'à", "hasta", "bis", "-e kadar", "до тех пор", "доки", "直到", "まで", "तक", "~까지"}},
    {"skill", {"skill", "مهارت", "مهارة", "compétence", "habilidad", "Fähigkeit", "beceri", "навык", "навичка", "技能", "技能", "कौशल", "기술"}},
    {"becomes", {"becomes", "می‌شود", "يصبح", "devient", "se vuelve", "wird", "olur", "становится", "стає", "变成", "なる", "बन जाता है", "된다"}},
    {"easier", {"easier", "آسان‌تر", "أسهل", "plus facile", "más fácil", "leichter", "daha kolay", "легче", "легше", "更容易", "もっと簡単", "आसान", "더 쉬운"}},
    {"love", {"love", "عشق / دوست داشتن", "حب", "amour", "amor", "Liebe", "sevgi", "любовь", "любов", "爱", "愛", "प्यार", "사랑"}},
    {"grows", {"grows", "رشد می‌کند", "ينمو", "grandit", "crece", "wächst", "büyür", "растёт", "росте", "成长", "育つ", "बढ़ता है", "자란다"}},
    {"care", {"care", "مراقبت", "رعاية", "soin", "cuidado", "Fürsorge", "bakım", "забота", "турбота", "关心", "思いやり", "देखभाल", "돌봄"}},
    {"respect", {"respect", "احترام", "احترام", "respect", "respeto", "Respekt", "saygı", "уважение", "повага", "尊重", "尊重", "सम्मान", "존중"}},
    {"time", {"time", "زمان", "وقت", "temps", "tiempo", "Zeit", "zaman", "время", "час", "时间", "時間", "समय", "시간"}},
    {"community", {"community", "جامعه", "مجتمع", "communauté", "comunidad", "Gemeinschaft", "topluluk", "сообщество", "громада", "社区", "地域", "समुदाय", "공동체"}},
    {"communities", {"communities", "جوامع", "مجتمعات", "communautés", "comunidades", "Gemeinschaften", "topluluklar", "сообщества", "громади", "社区", "地域社会", "समुदाय", "공동체들"}},
    {"useful", {"useful", "مفید", "مفيد", "utile", "útil", "nützlich", "yararlı", "полезный", "корисний", "有用", "役に立つ", "उपयोगी", "유용한"}},
    {"work", {"work", "کار", "عمل", "travail", "trabajo", "Arbeit", "iş", "работа", "робота", "工作", "仕事", "काम", "일"}},
    {"working", {"working", "کار کردن", "يعمل", "travailler", "trabajando", "arbeiten", "çalışmak", "работать", "працювати", "工作", "働く", "काम करना", "일하기"}},
    {"job", {"job", "شغل", "وظيفة", "métier", "empleo", "Beruf", "meslek", "профессия", "професія", "职业", "仕事", "नौकरी", "직업"}},
    {"family", {"family", "خانواده", "عائلة", "famille", "familia", "Familie", "aile", "семья", "сім'я", "家庭", "家族", "परिवार", "가족"}},
    {"father", {"father", "پدر", "أب", "père", "padre", "Vater", "baba", "папа", "тато", "爸爸", "お父さん", "पिता", "아빠"}},
    {"mother", {"mother", "مادر", "أم", "mère", "madre", "Mutter", "anne", "мама", "мама", "妈妈", "お母さん", "माँ", "엄마"}},
    {"child", {"child", "کودک", "طفل", "enfant", "niño", "Kind", "çocuk", "ребёнок", "дитина", "孩子", "子ども", "बच्चा", "아이"}},
    {"children", {"children", "کودکان", "أطفال", "enfants", "niños", "Kinder", "çocuklar", "дети", "діти", "孩子们", "子どもたち", "बच्चे", "아이들"}},
    {"can", {"can", "می‌توانم / توانستن", "يستطيع", "pouvoir", "poder", "können", "-ebilmek", "мочь", "могти", "能", "できる", "सकना", "할 수 있다"}},
    {"mean", {"mean", "معنی دادن", "يعني", "signifier", "significar", "bedeuten", "anlamına gelmek", "значить", "означати", "意思是", "意味する", "मतलब होना", "뜻하다"}},
    {"means", {"means", "یعنی", "يعني", "signifie", "significa", "bedeutet", "demek", "значит", "означає", "意思是", "意味する", "मतलब है", "뜻한다"}},
    {"do", {"do", "انجام دادن", "يفعل", "faire", "hacer", "tun / machen", "yapmak", "делать", "робити", "做", "する", "करना", "하다"}},
    {"does", {"does", "انجام می‌دهد", "يفعل", "fait", "hace", "macht", "yapar", "делает", "робить", "做", "する", "करता है", "한다"}},
    {"doing", {"doing", "انجام دادن", "يفعل الآن", "en train de faire", "haciendo", "machen", "yapıyor", "делает сейчас", "робить зараз", "正在做", "している", "कर रहा है", "하는 중"}},
    {"right", {"right", "درست / راست", "صحيح / يمين", "juste / droite", "correcto / derecha", "richtig / rechts", "doğru / sağ", "правильный / правый", "правильний / правий", "对 / 右", "正しい / 右", "सही / दायाँ", "옳은 / 오른쪽"}},
    {"thing", {"thing", "چیز", "شيء", "chose", "cosa", "Ding", "şey", "вещь", "річ", "东西", "もの", "चीज़", "물건"}},
    {"things", {"things", "چیزها", "أشياء", "choses", "cosas", "Dinge", "şeyler", "вещи", "речі", "东西", "もの", "चीज़ें", "물건들"}},
    {"integrity", {"integrity", "درستکاری", "نزاهة", "intégrité", "integridad", "Ehrlichkeit", "dürüstlük", "честность", "чесність", "正直", "誠実さ", "ईमानदारी", "정직"}},
    {"honest", {"honest", "راستگو", "صادق", "honnête", "honesto", "ehrlich", "dürüst", "честный", "чесний", "诚实", "正直な", "ईमानदार", "정직한"}},
    {"trust", {"trust", "اعتماد", "ثقة", "confiance", "confianza", "Vertrauen", "güven", "доверие", "довіра", "信任", "信頼", "भरोसा", "신뢰"}},
    {"safe", {"safe", "امن", "آمن", "en sécurité", "seguro", "sicher", "güvenli", "в безопасности", "у безпеці", "安全", "安全な", "सुरक्षित", "안전한"}},
    {"road", {"road", "جاده", "طريق", "route", "carretera", "Straße", "yol", "дорога", "дорога", "马路", "道路", "सड़क", "길"}},
    {"field", {"field", "مزرعه / دشت", "حقل", "champ", "campo", "Feld", "tarla", "поле", "поле", "田野", "畑", "खेत", "들판"}},
    {"tool", {"tool", "ابزار", "أداة", "outil", "herramienta", "Werkzeug", "alet", "инструмент", "інструмент", "工具", "道具", "औज़ार", "도구"}},
    {"tools", {"tools", "ابزارها", "أدوات", "outils", "herramientas", "Werkzeuge", "aletler", "инструменты", "інструменти", "工具", "道具", "औज़ार", "도구들"}},
    {"farm", {"farm", "مزرعه", "مزرعة", "ferme", "granja", "Bauernhof", "çiftlik", "ферма", "ферма", "农场", "農場", "खेत", "농장"}},
    {"farmer", {"farmer", "کشاورز", "مزارع", "fermier", "granjero", "Bauer", "çiftçi", "фермер", "фермер", "农民", "農家の人", "किसान", "농부"}},
    {"barn", {"barn", "انبار", "حظيرة", "grange", "granero", "Scheune", "ahır", "амбар", "комора", "谷仓", "納屋", "खलिहान", "헛간"}},
    {"tractor", {"tractor", "تراکتور", "جرار", "tracteur", "tractor", "Traktor", "traktör", "трактор", "трактор", "拖拉机", "トラクター", "ट्रैक्टर", "트랙터"}},
    {"money", {"money", "پول", "مال", "argent", "dinero", "Geld", "para", "деньги", "гроші", "钱", "お金", "पैसा", "돈"}},
    {"plan", {"plan", "برنامه", "خطة", "projet", "plan", "Vorhaben", "plan", "план", "план", "计划", "計画", "योजना", "계획"}},
    {"spend", {"spend", "خرج کردن", "ينفق", "dépenser", "gastar", "ausgeben", "harcamak", "тратить", "витрачати", "花", "使う", "खर्च करना", "쓰다"}},
    {"before", {"before", "قبل", "قبل", "avant", "antes", "vorher", "önce", "до / перед", "перед", "之前", "前に", "पहले", "전에"}},
    {"it", {"it", "آن", "هو / هي", "il / elle / ça", "eso", "es", "o", "это", "це", "它", "それ", "यह", "그것"}},
    {"i", {"I", "من", "أنا", "je", "yo", "ich", "ben", "я", "я", "我", "わたし", "मैं", "나"}},
    {"is", {"is", "است", "يكون", "est", "es / está", "ist", "-dir", "есть", "є", "是", "です", "है", "이다"}},
    {"for", {"for", "برای", "لـ / من أجل", "pour", "para", "für", "için", "для", "для", "为了", "のために", "के लिए", "위해"}},
    {"and", {"and", "و", "و", "et", "y", "und", "ve", "и", "і", "和", "と", "और", "그리고"}},
    {"grow", {"grow", "رشد کردن", "ينمو", "grandir", "crecer", "wachsen", "büyümek", "расти", "рости", "成长", "育つ", "बढ़ना", "자라다"}},
    {"stronger", {"stronger", "قوی‌تر", "أقوى", "plus fort", "más fuerte", "stärker", "daha güçlü", "сильнее", "сильніший", "更强", "もっと強い", "अधिक मज़बूत", "더 강한"}},
    {"motivation", {"motivation", "انگیزه", "دافع", "envie d'agir", "motivación", "Antrieb", "motivasyon", "мотивация", "мотивація", "动力", "やる気", "प्रेरणा", "동기"}},
    {"need", {"need", "نیاز داشتن", "يحتاج", "avoir besoin", "necesitar", "brauchen", "ihtiyaç duymak", "нуждаться", "потребувати", "需要", "必要とする", "ज़रूरत होना", "필요하다"}},
    {"want", {"want", "خواستن", "يريد", "vouloir", "querer", "wollen", "istemek", "хотеть", "хотіти", "想要", "ほしい", "चाहना", "원하다"}},
    {"what", {"what", "چه", "ماذا", "quoi", "qué", "was", "ne", "что", "що", "什么", "なに", "क्या", "무엇"}},
    {"action", {"action", "کار / عمل", "فعل", "action", "acción", "Handlung", "eylem", "действие", "дія", "行动", "行動", "कार्य", "행동"}},
    {"state", {"state", "حالت", "حالة", "état", "estado", "Zustand", "durum", "состояние", "стан", "状态", "状態", "अवस्था", "상태"}},
    {"described", {"described", "توصیف شده", "موصوف", "décrit", "descrito", "beschrieben", "tarif edilen", "описанный", "описаний", "被描述的", "説明された", "वर्णित", "설명된"}},
    {"completed", {"completed", "تمام شده", "مكتمل", "terminé", "terminado", "fertig", "tamamlandı", "завершённый", "завершений", "完成了", "終わった", "पूरा हुआ", "완료된"}},
    {"continue", {"continue", "ادامه دادن", "يستمر", "continuer", "continuar", "weitermachen", "devam etmek", "продолжать", "продовжувати", "继续", "続ける", "जारी रखना", "계속하다"}},
};

// Cells follow the same language order as the column line above kHardRows. Three keys also stand
// in that table, with other wording: "choices", "listen" and "road". For "road" the first table
// gives es "carretera" and de "Straße", while this one gives "camino" and "Weg"; for "listen" the
// French is "écouter" there and "écoute" here. Changing one of these rows therefore leaves the
// other table's answer as it was. Some English cells add a short meaning after a slash, as in
// "growth / development", and that whole cell is the text returned.
const Row kExtraRows[] = {
    {"caterpillar", {"caterpillar / the larval stage of a butterfly or moth", "کرم ابریشم / کاترپیلار", "يرقة", "chenille", "oruga", "Raupe", "tırtıl", "гусеница", "гусінь", "毛毛虫", "いもむし", "इल्ली", "애벌레"}},
    {"live", {"live / have a home or be alive", "زندگی کردن", "يعيش", "vivre", "vivir", "leben / wohnen", "yaşamak", "жить", "жити", "生活 / 住", "住む / 生きる", "रहना", "살다"}},
    {"lives", {"lives / lives in a place", "زندگی می‌کند", "يعيش", "vit", "vive", "lebt / wohnt", "yaşar", "живёт", "живе", "住在", "住んでいる", "रहता है", "산다"}},
    {"appears", {"appears / shows up", "ظاهر می‌شود", "يظهر", "apparaît", "aparece", "erscheint", "görünür", "появляется", "з'являється", "出现", "現れる", "दिखाई देता है", "나타난다"}},
    {"appear", {"appear / show up", "ظاهر شدن", "يظهر", "apparaître", "aparecer", "erscheinen", "görünmek", "появляться", "з'являтися", "出现", "現れる", "दिखाई देना", "나타나다"}},
    {"clearly", {"clearly", "به‌روشنی", "بوضوح", "clairement", "claramente", "deutlich", "açıkça", "ясно", "чітко", "清楚地", "はっきりと", "साफ़-साफ़", "분명하게"}},
    {"then", {"then", "سپس", "ثم", "ensuite", "luego", "dann", "sonra", "потом", "потім", "然后", "それから", "फिर", "그다음"}},
    {"nurse", {"nurse", "پرستار", "ممرضة", "infirmière", "enfermera", "Krankenpfleger", "hemşire", "медсестра", "медсестра", "护士", "看護師", "नर्स", "간호사"}},
    {"napkin", {"napkin", "دستمال سفره", "منديل", "serviette", "servilleta", "Serviette", "peçete", "салфетка", "серветка", "餐巾", "ナプキン", "रुमाल", "냅킨"}},
    {"onion", {"onion", "پیاز", "بصل", "oignon", "cebolla", "Zwiebel", "soğan", "лук", "цибуля", "洋葱", "たまねぎ", "प्याज़", "양파"}},
    {"reflection", {"reflection / thoughtful review", "تأمل", "تأمّل", "réflexion", "reflexión", "Nachdenken", "düşünme", "размышление", "роздум", "反思", "ふりかえり", "चिंतन", "성찰"}},
    {"support", {"support / help", "حمایت", "دعم", "soutien", "apoyo", "Unterstützung", "destek", "поддержка", "підтримка", "支持", "サポート", "सहारा", "지원"}},
    {"growth", {"growth / development", "رشد", "نمو", "croissance", "crecimiento", "Wachstum", "büyüme", "рост", "зростання", "成长", "成長", "विकास", "성장"}},
    {"choices", {"choices", "انتخاب‌ها", "خيارات", "des choix", "opciones", "Möglichkeiten", "seçenekler", "варианты", "варіанти", "选择", "選択肢", "विकल्प", "선택지"}},
    {"choose", {"choose", "انتخاب کردن", "يختار", "choisir", "elegir", "wählen", "seçmek", "выбирать", "обирати", "选择", "選ぶ", "चुनना", "고르다"}},
    {"better", {"better", "بهتر", "أفضل", "mieux", "mejor", "besser", "daha iyi", "лучше", "краще", "更好", "もっとよい", "बेहतर", "더 좋은"}},
    {"step", {"step", "قدم", "خطوة", "pas / étape", "paso", "Schritt", "adım", "шаг", "крок", "一步", "一歩", "कदम", "걸음"}},
    {"lesson", {"lesson", "درس", "درس", "leçon", "lección", "Unterricht", "ders", "урок", "урок", "课", "授業", "पाठ", "수업"}},
    {"moment", {"moment", "لحظه", "لحظة", "instant", "momento", "Augenblick", "an", "миг", "мить", "时刻", "瞬間", "पल", "순간"}},
    {"rocket", {"rocket", "موشک", "صاروخ", "fusée", "cohete", "Rakete", "roket", "ракета", "ракета", "火箭", "ロケット", "रॉकेट", "로켓"}},
    {"rainbow", {"rainbow", "رنگین‌کمان", "قوس قزح", "arc-en-ciel", "arcoíris", "Regenbogen", "gökkuşağı", "радуга", "веселка", "彩虹", "にじ", "इंद्रधनुष", "무지개"}},
    {"radio", {"radio", "رادیو", "راديو", "radio", "radio", "Radio", "radyo", "радио", "радіо", "收音机", "ラジオ", "रेडियो", "라디오"}},
    {"rose", {"rose", "گل رز", "وردة", "rose", "rosa", "Rose", "gül", "роза", "троянда", "玫瑰", "バラ", "गुलाब", "장미"}},
    {"rain", {"rain", "باران", "مطر", "pluie", "lluvia", "Regen", "yağmur", "дождь", "дощ", "雨", "雨", "बारिश", "비"}},
    {"rabbit", {"rabbit", "خرگوش", "أرنب", "lapin", "conejo", "Hase", "tavşan", "кролик", "кролик", "兔子", "うさぎ", "खरगोश", "토끼"}},
    {"road", {"road", "راه", "شارع", "route", "camino", "Weg", "yol", "дорога", "шлях", "路", "みち", "रास्ता", "도로"}},
    {"robot", {"robot", "ربات", "روبوت", "robot", "robot", "Roboter", "robot", "робот", "робот", "机器人", "ロボット", "रोबोट", "로봇"}},
    {"ruler", {"ruler", "خط‌کش", "مسطرة", "règle", "regla", "Lineal", "cetvel", "линейка", "лінійка", "尺子", "じょうぎ", "पैमाना", "자"}},
    {"rope", {"rope", "طناب", "حبل", "corde", "cuerda", "Seil", "ip", "верёвка", "мотузка", "绳子", "ロープ", "रस्सी", "밧줄"}},
    {"quilt", {"quilt", "لحاف", "لحاف", "couette", "edredón", "Steppdecke", "yorgan", "одеяло", "ковдра", "被子", "キルト", "रज़ाई", "누비이불"}},
    {"queen", {"queen", "ملکه", "ملكة", "reine", "reina", "Königin", "kraliçe", "королева", "королева", "女王", "じょおう", "रानी", "여왕"}},
    {"question", {"question", "سؤال", "سؤال", "question", "pregunta", "Frage", "soru", "вопрос", "питання", "问题", "しつもん", "प्रश्न", "질문"}},
    {"questionmark", {"question mark", "علامت سؤال", "علامة استفهام", "point d'interrogation", "signo de interrogación", "Fragezeichen", "soru işareti", "вопросительный знак", "знак питання", "问号", "はてなマーク", "प्रश्नवाचक चिह्न", "물음표"}},
    {"quail", {"quail", "بلدرچین", "سمان", "caille", "codorniz", "Wachtel", "bıldırcın", "перепел", "перепілка", "鹌鹑", "うずら", "बटेर", "메추라기"}},
    {"quiet", {"quiet", "ساکت", "هادئ", "silencieux", "callado", "leise", "sessiz", "тихий", "тихий", "安静", "しずか", "शांत", "조용한"}},
    {"quartz", {"quartz", "کوارتز", "كوارتز", "quartz", "cuarzo", "Quarz", "kuvars", "кварц", "кварц", "石英", "水晶", "स्फटिक", "석영"}},
    {"quill", {"quill", "قلم پر", "ريشة الكتابة", "plume", "pluma de ave", "Federkiel", "tüy kalem", "перо", "перо", "羽毛笔", "羽ペン", "पंख की कलम", "깃펜"}},
    {"queue", {"queue", "صف", "طابور", "file d'attente", "fila", "Schlange", "sıra", "очередь", "черга", "队伍", "行列", "कतार", "줄"}},
    {"quince", {"quince", "به", "سفرجل", "coing", "membrillo", "Quitte", "ayva", "айва", "айва", "榅桲", "マルメロ", "बिही", "모과"}},
    {"quokka", {"quokka", "کوئوکا", "كوكا", "quokka", "quokka", "Quokka", "kuokka", "квокка", "квокка", "短尾矮袋鼠", "クオッカ", "क्वोका", "쿼카"}},
    {"barbecue", {"barbecue", "کباب‌پز", "شواء", "grillade", "parrillada", "Grillen", "mangal", "шашлык", "гриль", "烧烤", "バーベキュー", "बारबेक्यू", "바비큐"}},
    {"cheese", {"cheese", "پنیر", "جبن", "fromage", "queso", "Käse", "peynir", "сыр", "сир", "奶酪", "チーズ", "पनीर", "치즈"}},
    {"moves", {"moves", "حرکت می‌کند", "يتحرك", "bouge", "se mueve", "bewegt sich", "hareket eder", "движется", "рухається", "移动", "動く", "चलता है", "움직인다"}},
    {"move", {"move", "حرکت کردن", "يتحرك", "bouger", "moverse", "sich bewegen", "hareket etmek", "двигаться", "рухатися", "移动", "動く", "चलना", "움직이다"}},
    {"another", {"another", "دیگر", "آخر", "un autre", "otro", "ein anderer", "başka", "другой", "інший", "另一个", "別の", "दूसरा", "다른"}},
    {"place", {"place", "مکان", "مكان", "endroit", "lugar", "Ort", "yer", "место", "місце", "地方", "場所", "जगह", "장소"}},
    {"from", {"from", "از", "من", "de", "desde", "von", "-den", "из / от", "з / від", "从", "から", "से", "~에서"}},
    {"one", {"one", "یک", "واحد", "un", "uno", "eins", "bir", "один", "один", "一", "ひとつ", "एक", "하나"}},
    {"the", {"the", "(حرف تعریف)", "الـ", "le / la", "el / la", "der / die / das", "(belirli tanımlık)", "(определённый артикль)", "(означений артикль)", "这个", "その", "यह / वह", "그"}},
    {"to", {"to", "به", "إلى", "à / vers", "a / hacia", "zu / nach", "-e / -a", "к / в", "до / в", "到", "へ", "को", "~에게"}},
    {"with", {"with", "با", "مع", "avec", "con", "mit", "ile", "с", "з", "和 / 用", "と / で", "के साथ", "~와 함께"}},
    {"bright", {"bright", "روشن", "مشرق", "lumineux", "brillante", "hell", "parlak", "яркий", "яскравий", "明亮", "明るい", "चमकीला", "밝은"}},
    {"nature", {"nature", "طبیعت", "طبيعة", "la nature", "naturaleza", "Natur", "doğa", "природа", "природа", "大自然", "自然", "प्रकृति", "자연"}},
    {"communication", {"communication", "ارتباط", "تواصل", "la communication", "comunicación", "Kommunikation", "iletişim", "общение", "спілкування", "沟通", "コミュニケーション", "संवाद", "의사소통"}},
    {"listen", {"listen", "گوش کن", "استمع", "écoute", "escucha", "hör zu", "dinle", "слушай", "слухай", "听", "聞いて", "सुनो", "들어 봐"}},
    {"carefully", {"carefully", "با دقت", "بعناية", "attentivement", "con cuidado", "sorgfältig", "dikkatlice", "внимательно", "уважно", "仔细地", "注意深く", "ध्यान से", "조심스럽게"}},
};

// Function words, mostly with a note on their grammatical role beside the translation, in the same
// language order as the other tables. The notes are part of the text: "am" returns "am / be-verb
// for I" as its English entry, and nothing here splits a cell at the slash or strips parentheses.
// Some cells hold only a note, such as the Turkish one for "the", where there is no matching word
// to give. The keys "do", "does", "is" and "and" are also in kHardRows, and "the" and "to" are
// also in kExtraRows, with plainer texts there.
const Row kGrammarRows[] = {
    {"did", {"past helper/action word", "انجام داد / فعل کمکی گذشته", "فعلَ / فعل مساعد للماضي", "a fait / auxiliaire du passé", "hizo / auxiliar del pasado", "tat / Hilfsverb der Vergangenheit", "yaptı / geçmiş zaman yardımcısı", "делал / вспомогательный глагол прошлого", "робив / допоміжне дієслово минулого", "做了 / 过去时助词", "した / 過去の助動詞", "किया / भूतकाल सहायक क्रिया", "했다 / 과거 조동사"}},
    {"do", {"do / helper or action word", "انجام دادن / فعل کمکی", "يفعل / فعل مساعد", "faire / auxiliaire", "hacer / auxiliar", "tun / Hilfsverb", "yapmak / yardımcı fiil", "делать / вспомогательный глагол", "робити / допоміжне дієслово", "做 / 助动词", "する / 助動詞", "करना / सहायक क्रिया", "하다 / 조동사"}},
    {"does", {"does / helper for he, she, it", "انجام می‌دهد / فعل کمکی سوم شخص", "يفعل / مساعد للغائب", "fait / auxiliaire (il, elle)", "hace / auxiliar (él, ella)", "tut / Hilfsverb (er, sie, es)", "yapar / üçüncü tekil yardımcı", "делает / для он, она, оно", "робить / для він, вона, воно", "做 / 第三人称助动词", "する / 三人称の助動詞", "करता है / वह के लिए सहायक", "한다 / 3인칭 조동사"}},
    {"is", {"is / be-verb for one thing", "است / فعل بودن برای مفرد", "يكون / فعل الكون للمفرد", "est / verbe être au singulier", "es / verbo ser en singular", "ist / sein für eins", "-dir / tekil olmak fiili", "есть / глагол быть (ед. ч.)", "є / дієслово бути (одн.)", "是 / 单数系动词", "です / 単数のbe動詞", "है / एकवचन होना", "이다 / 단수 be동사"}},
    {"are", {"are / be-verb for more than one", "هستند / فعل بودن برای جمع", "يكونون / فعل الكون للجمع", "sont / verbe être au pluriel", "son / verbo ser en plural", "sind / sein für mehrere", "-dirler / çoğul olmak fiili", "есть / глагол быть (мн. ч.)", "є / дієслово бути (мн.)", "是 / 复数系动词", "です / 複数のbe動詞", "हैं / बहुवचन होना", "이다 / 복수 be동사"}},
    {"am", {"am / be-verb for I", "هستم / فعل بودن برای من", "أكون / فعل الكون للمتكلم", "suis / verbe être avec je", "soy / verbo ser con yo", "bin / sein mit ich", "-im / ben için olmak", "есть / быть для я", "є / бути для я", "是 / 我用的系动词", "です / Iのbe動詞", "हूँ / मैं के साथ होना", "이다 / I의 be동사"}},
    {"the", {"the / definite article", "(حرف تعریف معین)", "الـ / أداة التعريف", "le, la / article défini", "el, la / artículo definido", "der, die, das / bestimmter Artikel", "(belirli tanımlık)", "(определённый артикль)", "(означений артикль)", "这个 / 定冠词", "その / 定冠詞", "(निश्चित उपपद)", "그 / 정관사"}},
    {"a", {"a / one thing", "یک / حرف تعریف نامعین", "(أداة نكرة)", "un, une / article indéfini", "un, una / artículo indefinido", "ein, eine / unbestimmter Artikel", "bir / belirsiz tanımlık", "(неопределённый артикль)", "(неозначений артикль)", "一个 / 不定冠词", "ひとつの / 不定冠詞", "एक / अनिश्चित उपपद", "하나의 / 부정관사"}},
    {"an", {"an / one thing before a vowel sound", "یک / قبل از صدای مصوت", "(أداة نكرة قبل حرف علة)", "un, une / devant une voyelle", "un, una / antes de vocal", "ein, eine / vor einem Vokal", "bir / ünlüden önce", "(артикль перед гласной)", "(артикль перед голосною)", "一个 / 元音前的不定冠词", "ひとつの / 母音の前", "एक / स्वर से पहले", "하나의 / 모음 앞"}},
    {"and", {"and / joining word", "و / حرف ربط", "و / حرف عطف", "et / conjonction", "y / conjunción", "und / Bindewort", "ve / bağlaç", "и / союз", "і / сполучник", "和 / 连词", "と / 接続詞", "और / योजक", "그리고 / 접속사"}},
    {"you", {"you / the person you talk to", "تو / شما", "أنت", "tu / vous", "tú / usted", "du / Sie", "sen / siz", "ты / вы", "ти / ви", "你", "あなた", "तुम / आप", "너 / 당신"}},
    {"to", {"to / direction or purpose", "به / برای", "إلى / لكي", "à / pour", "a / para", "zu / nach", "-e / için", "к / чтобы", "до / щоб", "到 / 为了", "へ / ために", "को / के लिए", "~에 / ~하기 위해"}},
    {"be", {"be / base be-verb", "بودن / فعل بودن", "يكون / فعل الكون", "être / verbe être", "ser, estar / verbo", "sein / Grundform", "olmak / fiil", "быть / глагол", "бути / дієслово", "是 / 系动词", "ある / be動詞", "होना / क्रिया", "이다 / be동사"}},
    {"letter", {"letter of the alphabet", "حرف الفبا", "حرف من الأبجدية", "lettre de l'alphabet", "letra del alfabeto", "Buchstabe des Alphabets", "alfabe harfi", "буква алфавита", "літера абетки", "字母", "アルファベットの文字", "वर्णमाला का अक्षर", "알파벳 글자"}},
};

}  // namespace

// Looks only in kHardRows; a miss does not fall through to the other two tables. For "is" this
// gives the plain English text "is", whereas core_grammar_row gives "is / be-verb for one thing"
// for the same key. A caller that wants one answer from several tables has to ask them in its own
// order and test each result for being empty.
eng::Dictionary hard_translation_row(std::string_view key) {
    // Built on the first call and kept until the program ends, so the pass over the table is paid
    // once and later calls cost one hash lookup. The language lets one thread run this
    // initialisation while others that arrive meanwhile wait for it. Afterwards the index is const
    // and is only read, so lookups from several threads need no lock of their own.
    static const Index index = index_of(kHardRows);
    return row_map(index, key);
}

// Works like hard_translation_row on a separate table, with an index of its own that is built when
// this function is first called. The two can be called in either order, or one without the other.
// "caterpillar" is found here and gives an empty dictionary there, while "road" is found by both
// with different texts.
eng::Dictionary extra_translation_row(std::string_view key) {
    // Must be built from the same table this function is meant to serve. All three indexes have
    // the same type, so passing another table here would compile and quietly return that table's
    // texts.
    static const Index index = index_of(kExtraRows);
    return row_map(index, key);
}

// Gives the wording with grammar notes for function words. The choice between this and the plainer
// tables matters for shared keys: for "to" the English text here is "to / direction or purpose",
// while extra_translation_row gives just "to". The table is small and holds single forms, so
// "did", "do" and "does" each have a row but "done" returns an empty dictionary; no base form is
// worked out from the key.
eng::Dictionary core_grammar_row(std::string_view key) {
    // As a function-local static, the index is destroyed at program exit, before any static object
    // whose construction had finished before this first call. The destructor of such an object
    // must not look up words here, since it would search a map that no longer exists.
    static const Index index = index_of(kGrammarRows);
    return row_map(index, key);
}

}  // namespace game::dictionary
