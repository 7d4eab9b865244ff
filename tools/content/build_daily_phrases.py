#!/usr/bin/env python3
"""Writes the first daily communication library: everyday phrases a child
hears and says, one starting with each letter's learning word, in the 13
dictionary languages, with the route plan of the opening phrase set.

The phrases and their translations are written by hand for this game.

    python3 tools/content/build_daily_phrases.py > data/dictionary/quillbrook_daily_communication_life_200_13lang.json
"""
import json
import sys

LANGUAGES = ["en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"]

# id, category, then the phrase in the order of LANGUAGES.
PHRASES = [
    ("daily_a_always_thanks", "manners", "Always say thank you.", "همیشه بگو ممنون.", "قل شكرًا دائمًا.", "Dis toujours merci.", "Di siempre gracias.", "Sag immer Danke.", "Her zaman teşekkür et.", "Всегда говори спасибо.", "Завжди кажи дякую.", "要常说谢谢。", "いつも ありがとうって 言おうね。", "हमेशा धन्यवाद कहो।", "항상 고맙다고 말해요."),
    ("daily_b_bring_bag", "school", "Bring your bag, please.", "لطفاً کیفت را بیاور.", "أحضر حقيبتك من فضلك.", "Apporte ton sac, s'il te plaît.", "Trae tu mochila, por favor.", "Bring bitte deine Tasche mit.", "Lütfen çantanı getir.", "Принеси, пожалуйста, свой рюкзак.", "Принеси, будь ласка, свій рюкзак.", "请把你的书包带来。", "かばんを 持ってきてね。", "कृपया अपना बस्ता लाओ।", "가방을 가져오세요."),
    ("daily_c_come_here", "home", "Come here, please.", "لطفاً بیا اینجا.", "تعال إلى هنا من فضلك.", "Viens ici, s'il te plaît.", "Ven aquí, por favor.", "Komm bitte her.", "Lütfen buraya gel.", "Иди сюда, пожалуйста.", "Іди сюди, будь ласка.", "请过来。", "こっちに 来てね。", "कृपया यहाँ आओ।", "이리 와 주세요."),
    ("daily_d_drink_water", "health", "Drink some water.", "کمی آب بنوش.", "اشرب بعض الماء.", "Bois un peu d'eau.", "Bebe un poco de agua.", "Trink etwas Wasser.", "Biraz su iç.", "Выпей немного воды.", "Випий трохи води.", "喝点水吧。", "お水を 飲もうね。", "थोड़ा पानी पियो।", "물 좀 마셔요."),
    ("daily_e_eat_breakfast", "home", "Eat your breakfast.", "صبحانه‌ات را بخور.", "تناول فطورك.", "Mange ton petit-déjeuner.", "Come tu desayuno.", "Iss dein Frühstück.", "Kahvaltını yap.", "Съешь свой завтрак.", "З'їж свій сніданок.", "吃你的早饭吧。", "朝ごはんを 食べようね。", "अपना नाश्ता खाओ।", "아침밥을 먹어요."),
    ("daily_f_find_shoes", "home", "Find your shoes.", "کفش‌هایت را پیدا کن.", "ابحث عن حذائك.", "Trouve tes chaussures.", "Busca tus zapatos.", "Such deine Schuhe.", "Ayakkabılarını bul.", "Найди свои ботинки.", "Знайди своє взуття.", "找到你的鞋子。", "くつを 見つけてね。", "अपने जूते ढूँढो।", "신발을 찾아요."),
    ("daily_g_good_morning", "greeting", "Good morning!", "صبح بخیر!", "صباح الخير!", "Bonjour !", "¡Buenos días!", "Guten Morgen!", "Günaydın!", "Доброе утро!", "Доброго ранку!", "早上好！", "おはよう！", "सुप्रभात!", "좋은 아침이에요!"),
    ("daily_h_hello_how", "greeting", "Hello, how are you?", "سلام، حالت چطور است؟", "مرحبًا، كيف حالك؟", "Bonjour, comment ça va ?", "Hola, ¿cómo estás?", "Hallo, wie geht es dir?", "Merhaba, nasılsın?", "Привет, как дела?", "Привіт, як справи?", "你好，你好吗？", "こんにちは、げんき？", "नमस्ते, तुम कैसे हो?", "안녕, 잘 지내?"),
    ("daily_i_ice_cream", "food", "Ice cream is cold.", "بستنی سرد است.", "المثلجات باردة.", "La glace est froide.", "El helado está frío.", "Eis ist kalt.", "Dondurma soğuktur.", "Мороженое холодное.", "Морозиво холодне.", "冰淇淋是凉的。", "アイスクリームは つめたいね。", "आइसक्रीम ठंडी होती है।", "아이스크림은 차가워요."),
    ("daily_j_jump_with_me", "play", "Jump with me!", "با من بپر!", "اقفز معي!", "Saute avec moi !", "¡Salta conmigo!", "Spring mit mir!", "Benimle zıpla!", "Прыгай со мной!", "Стрибай зі мною!", "和我一起跳！", "いっしょに ジャンプしよう！", "मेरे साथ कूदो!", "나랑 같이 뛰어요!"),
    ("daily_k_keep_clean", "home", "Keep your room clean.", "اتاقت را تمیز نگه دار.", "حافظ على غرفتك نظيفة.", "Garde ta chambre propre.", "Mantén tu cuarto limpio.", "Halte dein Zimmer sauber.", "Odanı temiz tut.", "Держи свою комнату в чистоте.", "Тримай свою кімнату в чистоті.", "保持你的房间干净。", "へやを きれいに しようね。", "अपना कमरा साफ़ रखो।", "방을 깨끗하게 해요."),
    ("daily_l_lets_play", "play", "Let's play together.", "بیا با هم بازی کنیم.", "هيا نلعب معًا.", "Jouons ensemble.", "Juguemos juntos.", "Lass uns zusammen spielen.", "Hadi birlikte oynayalım.", "Давай поиграем вместе.", "Давай пограємо разом.", "我们一起玩吧。", "いっしょに あそぼう。", "चलो साथ में खेलें।", "같이 놀자."),
    ("daily_m_make_bed", "home", "Make your bed.", "رختخوابت را مرتب کن.", "رتّب سريرك.", "Fais ton lit.", "Haz tu cama.", "Mach dein Bett.", "Yatağını topla.", "Заправь свою кровать.", "Застели своє ліжко.", "整理好你的床。", "ベッドを ととのえようね。", "अपना बिस्तर ठीक करो।", "이불을 정리해요."),
    ("daily_n_nice_to_meet", "greeting", "Nice to meet you.", "از آشنایی‌ات خوشحالم.", "سررت بلقائك.", "Enchanté de te rencontrer.", "Mucho gusto.", "Schön, dich kennenzulernen.", "Tanıştığıma memnun oldum.", "Приятно познакомиться.", "Приємно познайомитися.", "很高兴认识你。", "はじめまして、よろしくね。", "तुमसे मिलकर अच्छा लगा।", "만나서 반가워요."),
    ("daily_o_open_window", "home", "Open the window, please.", "لطفاً پنجره را باز کن.", "افتح النافذة من فضلك.", "Ouvre la fenêtre, s'il te plaît.", "Abre la ventana, por favor.", "Mach bitte das Fenster auf.", "Lütfen pencereyi aç.", "Открой окно, пожалуйста.", "Відчини вікно, будь ласка.", "请打开窗户。", "まどを あけてね。", "कृपया खिड़की खोलो।", "창문을 열어 주세요."),
    ("daily_p_put_coat", "home", "Put on your coat.", "کاپشنت را بپوش.", "البس معطفك.", "Mets ton manteau.", "Ponte el abrigo.", "Zieh deine Jacke an.", "Montunu giy.", "Надень куртку.", "Одягни куртку.", "穿上你的外套。", "コートを 着ようね。", "अपना कोट पहनो।", "외투를 입어요."),
    ("daily_q_quiet_please", "school", "Quiet, please.", "لطفاً ساکت باش.", "هدوءًا من فضلك.", "Silence, s'il te plaît.", "Silencio, por favor.", "Bitte leise.", "Lütfen sessiz ol.", "Тише, пожалуйста.", "Тихіше, будь ласка.", "请安静。", "しずかに してね。", "कृपया शांत रहो।", "조용히 해 주세요."),
    ("daily_r_read_book", "school", "Read a book with me.", "با من کتاب بخوان.", "اقرأ كتابًا معي.", "Lis un livre avec moi.", "Lee un libro conmigo.", "Lies mit mir ein Buch.", "Benimle kitap oku.", "Почитай со мной книгу.", "Почитай зі мною книжку.", "和我一起读书吧。", "いっしょに 本を 読もう。", "मेरे साथ किताब पढ़ो।", "나랑 같이 책을 읽어요."),
    ("daily_s_see_tomorrow", "greeting", "See you tomorrow!", "فردا می‌بینمت!", "أراك غدًا!", "À demain !", "¡Hasta mañana!", "Bis morgen!", "Yarın görüşürüz!", "До завтра!", "До завтра!", "明天见！", "また あしたね！", "कल मिलते हैं!", "내일 봐요!"),
    ("daily_t_thank_you", "manners", "Thank you very much.", "خیلی ممنون.", "شكرًا جزيلًا.", "Merci beaucoup.", "Muchas gracias.", "Vielen Dank.", "Çok teşekkür ederim.", "Большое спасибо.", "Щиро дякую.", "非常感谢。", "どうも ありがとう。", "बहुत-बहुत धन्यवाद।", "정말 고마워요."),
    ("daily_u_use_words", "feelings", "Use your words.", "با کلمه‌هایت بگو.", "عبّر بكلماتك.", "Dis-le avec des mots.", "Usa tus palabras.", "Sag es mit Worten.", "Duygularını kelimelerle anlat.", "Скажи словами.", "Скажи словами.", "用说的告诉我。", "ことばで 言ってね。", "अपने शब्दों में बताओ।", "말로 말해 봐요."),
    ("daily_v_very_good", "praise", "Very good job!", "آفرین، خیلی خوب بود!", "أحسنت عملًا رائعًا!", "Très bon travail !", "¡Muy buen trabajo!", "Sehr gut gemacht!", "Çok iyi iş çıkardın!", "Очень хорошо!", "Дуже добре!", "做得很好！", "とても よく できたね！", "बहुत बढ़िया काम!", "아주 잘했어요!"),
    ("daily_w_wash_hands", "health", "Wash your hands.", "دست‌هایت را بشور.", "اغسل يديك.", "Lave-toi les mains.", "Lávate las manos.", "Wasch dir die Hände.", "Ellerini yıka.", "Помой руки.", "Помий руки.", "洗洗手。", "手を あらおうね。", "अपने हाथ धोओ।", "손을 씻어요."),
    ("daily_x_xylophone_fun", "play", "Xylophone music is fun.", "موسیقی زیلوفون سرگرم‌کننده است.", "موسيقى الإكسيليفون ممتعة.", "La musique du xylophone est amusante.", "La música del xilófono es divertida.", "Xylofonmusik macht Spaß.", "Ksilofon müziği eğlencelidir.", "Музыка ксилофона весёлая.", "Музика ксилофона весела.", "木琴的音乐很好玩。", "木琴の 音楽は たのしいね。", "ज़ाइलोफ़ोन का संगीत मज़ेदार है।", "실로폰 음악은 재미있어요."),
    ("daily_y_yes_please", "manners", "Yes, please.", "بله، لطفاً.", "نعم، من فضلك.", "Oui, s'il te plaît.", "Sí, por favor.", "Ja, bitte.", "Evet, lütfen.", "Да, пожалуйста.", "Так, будь ласка.", "好的，谢谢。", "はい、おねがいします。", "हाँ, कृपया।", "네, 부탁해요."),
    ("daily_z_zip_jacket", "home", "Zip up your jacket.", "زیپ کاپشنت را ببند.", "أغلق سحّاب سترتك.", "Ferme ta veste.", "Súbete la cremallera de la chaqueta.", "Mach deine Jacke zu.", "Ceketinin fermuarını kapat.", "Застегни куртку.", "Застебни куртку.", "把夹克的拉链拉上。", "ジャケットの チャックを しめてね。", "अपनी जैकेट की ज़िप बंद करो।", "재킷 지퍼를 올려요."),
]

# The opening phrase set: greetings and manners first.
OPENING = ["daily_g_good_morning", "daily_h_hello_how", "daily_n_nice_to_meet", "daily_t_thank_you", "daily_y_yes_please",
           "daily_a_always_thanks", "daily_s_see_tomorrow", "daily_c_come_here", "daily_w_wash_hands", "daily_d_drink_water"]


def main():
    entries = []
    between = {}
    for row in PHRASES:
        phrase_id, category, texts = row[0], row[1], row[2:]
        translations = dict(zip(LANGUAGES, texts))
        letter = phrase_id.split("_")[1].upper()
        between.setdefault(letter, []).append(phrase_id)
        entries.append({"id": phrase_id, "phrase_en": translations["en"], "translations": translations,
                        "category": category, "after_letter": letter, "route_role": "daily_communication"})
    library = {
        "meta": {"source": "written by hand for Quillbrook", "licence": "GPL-3.0-or-later", "languages": LANGUAGES},
        "entries": entries,
        "route_plan": {"before_13_free_puzzles": OPENING, "between_letters": between,
                       "reserve_rotation": [e["id"] for e in entries if e["id"] not in OPENING]},
    }
    json.dump(library, sys.stdout, ensure_ascii=False, indent=1)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
