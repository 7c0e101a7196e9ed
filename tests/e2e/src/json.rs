//! A small JSON reader for cargo's build messages.

#[derive(Debug, Clone, PartialEq)]
pub enum Json {
    Null,
    Bool(bool),
    /// A number, kept as written.
    Number(String),
    String(String),
    Array(Vec<Json>),
    Object(Vec<(String, Json)>),
}

impl Json {
    pub fn get(&self, key: &str) -> Option<&Json> {
        match self {
            Json::Object(members) => members.iter().find(|(k, _)| k == key).map(|(_, v)| v),
            _ => None,
        }
    }

    pub fn as_str(&self) -> Option<&str> {
        match self {
            Json::String(s) => Some(s),
            _ => None,
        }
    }

    pub fn as_array(&self) -> &[Json] {
        match self {
            Json::Array(items) => items,
            _ => &[],
        }
    }
}

/// Parses one whole document; `None` when it is not valid JSON.
pub fn parse(text: &str) -> Option<Json> {
    let mut reader = Reader {
        chars: text.chars().collect(),
        pos: 0,
    };
    let json = reader.value()?;
    reader.skip_blanks();
    (reader.pos == reader.chars.len()).then_some(json)
}

struct Reader {
    chars: Vec<char>,
    pos: usize,
}

impl Reader {
    fn peek(&self) -> Option<char> {
        self.chars.get(self.pos).copied()
    }

    fn next(&mut self) -> Option<char> {
        let c = self.peek()?;
        self.pos += 1;
        Some(c)
    }

    fn skip_blanks(&mut self) {
        while matches!(self.peek(), Some(' ' | '\t' | '\n' | '\r')) {
            self.pos += 1;
        }
    }

    fn eat(&mut self, c: char) -> bool {
        self.skip_blanks();
        let found = self.peek() == Some(c);
        if found {
            self.pos += 1;
        }
        found
    }

    fn word(&mut self, word: &str, json: Json) -> Option<Json> {
        for expected in word.chars() {
            if self.next()? != expected {
                return None;
            }
        }
        Some(json)
    }

    fn value(&mut self) -> Option<Json> {
        self.skip_blanks();
        match self.peek()? {
            'n' => self.word("null", Json::Null),
            't' => self.word("true", Json::Bool(true)),
            'f' => self.word("false", Json::Bool(false)),
            '"' => self.string().map(Json::String),
            '[' => self.items(']', Self::value).map(Json::Array),
            '{' => self.items('}', Self::member).map(Json::Object),
            '-' | '0'..='9' => Some(self.number()),
            _ => None,
        }
    }

    fn member(&mut self) -> Option<(String, Json)> {
        self.skip_blanks();
        let key = self.string()?;
        self.eat(':').then_some(())?;
        Some((key, self.value()?))
    }

    /// Comma-separated items up to `close`; the opening bracket is next.
    fn items<T>(&mut self, close: char, item: fn(&mut Self) -> Option<T>) -> Option<Vec<T>> {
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
            if !self.eat(',') {
                return None;
            }
        }
    }

    fn number(&mut self) -> Json {
        let start = self.pos;
        while matches!(self.peek(), Some('-' | '+' | '.' | 'e' | 'E' | '0'..='9')) {
            self.pos += 1;
        }
        Json::Number(self.chars[start..self.pos].iter().collect())
    }

    fn string(&mut self) -> Option<String> {
        if self.next()? != '"' {
            return None;
        }
        let mut out = String::new();
        loop {
            match self.next()? {
                '"' => return Some(out),
                '\\' => out.push(match self.next()? {
                    'b' => '\u{8}',
                    'f' => '\u{c}',
                    'n' => '\n',
                    'r' => '\r',
                    't' => '\t',
                    'u' => self.escaped_char()?,
                    c @ ('"' | '\\' | '/') => c,
                    _ => return None,
                }),
                c => out.push(c),
            }
        }
    }

    /// The character of a `\u` escape; a surrogate pair takes two escapes.
    fn escaped_char(&mut self) -> Option<char> {
        let first = self.hex4()?;
        if !(0xD800..0xDC00).contains(&first) {
            return char::from_u32(first);
        }
        if self.next()? != '\\' || self.next()? != 'u' {
            return None;
        }
        let second = self.hex4()?;
        if !(0xDC00..0xE000).contains(&second) {
            return None;
        }
        char::from_u32(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00))
    }

    fn hex4(&mut self) -> Option<u32> {
        let digits: String = self.chars.get(self.pos..self.pos + 4)?.iter().collect();
        self.pos += 4;
        u32::from_str_radix(&digits, 16).ok()
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn reads_a_cargo_artifact_message() {
        let line = r#"{"reason":"compiler-artifact","target":{"kind":["proc-macro"],"name":"zarvo_derive"},"filenames":["/t/lib\u0041.so"],"fresh":true,"n":-1.5e3}"#;
        let json = parse(line).unwrap();
        assert_eq!(
            json.get("reason").and_then(Json::as_str),
            Some("compiler-artifact")
        );
        let kind = json.get("target").and_then(|t| t.get("kind")).unwrap();
        assert_eq!(kind.as_array(), [Json::String("proc-macro".into())]);
        assert_eq!(
            json.get("filenames").unwrap().as_array()[0].as_str(),
            Some("/t/libA.so")
        );
        assert_eq!(json.get("n"), Some(&Json::Number("-1.5e3".into())));
    }

    #[test]
    fn refuses_broken_documents() {
        for text in ["", "{", r#"{"a" 1}"#, "[1,]", r#""\q""#, "nul", "{} x"] {
            assert_eq!(parse(text), None, "{text}");
        }
    }
}
