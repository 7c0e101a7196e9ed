//! A tiny JSON reader: just enough for `Deserialized` columns in tests.

/// A parsed JSON document. Object members keep their order.
#[derive(Debug, Clone, PartialEq)]
pub enum Json {
    Null,
    Bool(bool),
    Int(i64),
    Float(f64),
    String(String),
    Array(Vec<Json>),
    Object(Vec<(String, Json)>),
}

impl Json {
    /// The member of an object with the given key.
    pub fn get(&self, key: &str) -> Option<&Json> {
        match self {
            Json::Object(members) => members.iter().find(|(k, _)| k == key).map(|(_, v)| v),
            _ => None,
        }
    }
}

/// A type that can be read from a JSON document.
pub trait FromJson: Sized {
    fn from_json(json: &Json) -> Option<Self>;
}

/// Parses a whole document; `None` when it is not valid JSON.
pub fn parse(text: &str) -> Option<Json> {
    let mut reader = Reader {
        text: text.as_bytes(),
        pos: 0,
    };
    let json = reader.value()?;
    reader.skip_blanks();
    (reader.pos == reader.text.len()).then_some(json)
}

struct Reader<'t> {
    text: &'t [u8],
    pos: usize,
}

impl Reader<'_> {
    fn peek(&self) -> Option<u8> {
        self.text.get(self.pos).copied()
    }

    fn next(&mut self) -> Option<u8> {
        let byte = self.peek()?;
        self.pos += 1;
        Some(byte)
    }

    fn skip_blanks(&mut self) {
        while matches!(self.peek(), Some(b' ' | b'\t' | b'\n' | b'\r')) {
            self.pos += 1;
        }
    }

    fn eat(&mut self, byte: u8) -> bool {
        self.skip_blanks();
        let found = self.peek() == Some(byte);
        if found {
            self.pos += 1;
        }
        found
    }

    fn keyword(&mut self, word: &str, json: Json) -> Option<Json> {
        let end = self.pos + word.len();
        (self.text.get(self.pos..end)? == word.as_bytes()).then(|| {
            self.pos = end;
            json
        })
    }

    fn value(&mut self) -> Option<Json> {
        self.skip_blanks();
        match self.peek()? {
            b'n' => self.keyword("null", Json::Null),
            b't' => self.keyword("true", Json::Bool(true)),
            b'f' => self.keyword("false", Json::Bool(false)),
            b'"' => self.string().map(Json::String),
            b'[' => self.array(),
            b'{' => self.object(),
            _ => self.number(),
        }
    }

    /// A comma-separated run of items up to `close`, the opener already eaten.
    fn items<T>(
        &mut self,
        close: u8,
        mut item: impl FnMut(&mut Self) -> Option<T>,
    ) -> Option<Vec<T>> {
        self.pos += 1;
        let mut items = Vec::new();
        if self.eat(close) {
            return Some(items);
        }
        loop {
            items.push(item(self)?);
            if self.eat(close) {
                return Some(items);
            }
            if !self.eat(b',') {
                return None;
            }
        }
    }

    fn array(&mut self) -> Option<Json> {
        self.items(b']', Self::value).map(Json::Array)
    }

    fn object(&mut self) -> Option<Json> {
        let member = |reader: &mut Self| {
            reader.skip_blanks();
            let key = reader.string()?;
            reader.eat(b':').then_some(())?;
            Some((key, reader.value()?))
        };
        self.items(b'}', member).map(Json::Object)
    }

    fn number(&mut self) -> Option<Json> {
        let start = self.pos;
        while matches!(
            self.peek(),
            Some(b'-' | b'+' | b'.' | b'e' | b'E' | b'0'..=b'9')
        ) {
            self.pos += 1;
        }
        let text = std::str::from_utf8(&self.text[start..self.pos]).ok()?;
        // JSON numbers start with a digit, and never with a needless zero.
        let digits = text.strip_prefix('-').unwrap_or(text).as_bytes();
        let needless_zero = digits.len() > 1 && digits[0] == b'0' && digits[1].is_ascii_digit();
        if !digits.first().is_some_and(u8::is_ascii_digit) || needless_zero {
            return None;
        }
        if text.contains(['.', 'e', 'E']) {
            text.parse().ok().map(Json::Float)
        } else {
            text.parse().ok().map(Json::Int)
        }
    }

    fn string(&mut self) -> Option<String> {
        if self.next()? != b'"' {
            return None;
        }
        let mut out = Vec::new();
        loop {
            match self.next()? {
                b'"' => return String::from_utf8(out).ok(),
                b'\\' => {
                    let c = match self.next()? {
                        b'"' => '"',
                        b'\\' => '\\',
                        b'/' => '/',
                        b'b' => '\u{8}',
                        b'f' => '\u{c}',
                        b'n' => '\n',
                        b'r' => '\r',
                        b't' => '\t',
                        b'u' => self.escaped_char()?,
                        _ => return None,
                    };
                    out.extend_from_slice(c.encode_utf8(&mut [0; 4]).as_bytes());
                }
                byte if byte < 0x20 => return None,
                byte => out.push(byte),
            }
        }
    }

    /// The character of a `\u` escape, joining a surrogate pair.
    fn escaped_char(&mut self) -> Option<char> {
        let first = self.hex4()?;
        if !(0xD800..0xDC00).contains(&first) {
            return char::from_u32(first);
        }
        if self.next()? != b'\\' || self.next()? != b'u' {
            return None;
        }
        let second = self.hex4()?;
        if !(0xDC00..0xE000).contains(&second) {
            return None;
        }
        char::from_u32(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00))
    }

    fn hex4(&mut self) -> Option<u32> {
        let digits = self.text.get(self.pos..self.pos + 4)?;
        self.pos += 4;
        u32::from_str_radix(std::str::from_utf8(digits).ok()?, 16).ok()
    }
}

impl FromJson for Json {
    fn from_json(json: &Json) -> Option<Self> {
        Some(json.clone())
    }
}

impl FromJson for bool {
    fn from_json(json: &Json) -> Option<Self> {
        match *json {
            Json::Bool(b) => Some(b),
            _ => None,
        }
    }
}

impl FromJson for String {
    fn from_json(json: &Json) -> Option<Self> {
        match json {
            Json::String(s) => Some(s.clone()),
            _ => None,
        }
    }
}

impl FromJson for f64 {
    fn from_json(json: &Json) -> Option<Self> {
        match *json {
            Json::Float(x) => Some(x),
            Json::Int(x) => Some(x as f64),
            _ => None,
        }
    }
}

macro_rules! from_json_for_integers {
    ($($ty:ty),*) => {$(
        impl FromJson for $ty {
            fn from_json(json: &Json) -> Option<Self> {
                match *json {
                    Json::Int(x) => <$ty>::try_from(x).ok(),
                    _ => None,
                }
            }
        }
    )*};
}

from_json_for_integers!(i8, i16, i32, i64, u8, u16, u32, u64);

impl<T: FromJson> FromJson for Vec<T> {
    fn from_json(json: &Json) -> Option<Self> {
        match json {
            Json::Array(items) => items.iter().map(T::from_json).collect(),
            _ => None,
        }
    }
}

impl<T: FromJson> FromJson for Option<T> {
    fn from_json(json: &Json) -> Option<Self> {
        match json {
            Json::Null => Some(None),
            json => T::from_json(json).map(Some),
        }
    }
}
