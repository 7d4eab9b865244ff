// One short sample per dictionary language, plus the symbols and emoji the game shows.
#pragma once

struct LanguageSample {
    const char* code;
    const char* text;
};

inline constexpr LanguageSample kLanguageSamples[] = {
    {"en", "Hello, little puzzle!"},
    {"fa", "سلام دوست من، خوش آمدی"},
    {"ar", "مرحبا بالعالم الجميل"},
    {"fr", "Bonjour à tous, ça va ?"},
    {"es", "¡Hola, señor! ¿Qué tal?"},
    {"de", "Grüße aus der Straße"},
    {"tr", "Merhaba İstanbul, güzel şehir"},
    {"ru", "Привет, мир! Ёжик"},
    {"uk", "Привіт, світ! Ґанок, їжак"},
    {"zh", "你好，世界！我爱拼图"},
    {"ja", "こんにちは、世界。パズル"},
    {"hi", "नमस्ते दुनिया, पहेली"},
    {"ko", "안녕하세요, 세계! 퍼즐"},
    {"symbols", "¢ $ ♪ ⌂ ✦ ◉ ↻ ← → ✕ •"},
    {"emoji", "🌟 🎵 🔇 🔥 🌱 🧩 📖 🔊 👑 🇺🇸 🇯🇵"},
};
