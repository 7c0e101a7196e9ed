//! Carries one derive call across to the C++ core and back.
//!
//! The input is flattened into one byte buffer; every token is numbered in
//! the order it is written (a group takes three numbers: its whole span, its
//! opening and its closing delimiter), and the core refers to input spans by
//! those numbers. The core answers with a buffer it owns until
//! `zarvo_derive_free` is called; each output token names the input span it
//! keeps, the call site or the mixed site. A text record is a run of
//! call-site tokens, named by its index among the texts that end the buffer
//! (a texts record first gives their length): the source text of every
//! distinct run, each in parentheses, that the compiler lexes in one call, so
//! that the output costs the compiler one source file rather than one per
//! run.
//!
//! Nothing the core hands back makes a compiler call panic: an identifier or
//! punctuation mark that the compiler's constructors would refuse is made
//! another way, or the output becomes an internal-failure compile error.
//!
//! The derive ids, record tags, delimiters and span ids below are also
//! written in core/lib.hpp and core/platform/wire.hpp, the core's end of the
//! format; the core's wire test reads this file and fails when they differ.

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use std::str::FromStr;

#[derive(Clone, Copy)]
pub enum Derive {
    FromValue = 0,
    FromRow = 1,
}

#[repr(C)]
struct Buffer {
    data: *mut u8,
    len: usize,
}

extern "C" {
    fn zarvo_derive_expand(derive: u32, input: *const u8, len: usize) -> Buffer;
    fn zarvo_derive_free(buffer: Buffer);
}

const IDENT: u8 = 1;
const PUNCT: u8 = 2;
const LITERAL: u8 = 3;
const GROUP: u8 = 4;
const END: u8 = 5;
const TEXT: u8 = 6;
const TEXTS: u8 = 7;

const CALL_SITE: u32 = u32::MAX;
const MIXED_SITE: u32 = u32::MAX - 1;

const PARENTHESIS: u8 = 0;
const BRACKET: u8 = 1;
const BRACE: u8 = 2;
const NONE: u8 = 3;

pub fn expand(derive: Derive, input: TokenStream) -> TokenStream {
    let mut encoder = Encoder {
        bytes: Vec::with_capacity(4096),
        spans: Vec::with_capacity(1024),
    };
    encoder.stream(input);
    // SAFETY: the core only reads the input during the call. The output
    // buffer stays valid until it is handed back to `zarvo_derive_free`,
    // which happens exactly once, after decoding.
    let output =
        unsafe { zarvo_derive_expand(derive as u32, encoder.bytes.as_ptr(), encoder.bytes.len()) };
    let bytes: &[u8] = if output.data.is_null() {
        &[]
    } else {
        unsafe { std::slice::from_raw_parts(output.data, output.len) }
    };
    let decoded = Decoder {
        bytes,
        pos: 0,
        spans: &encoder.spans,
        texts: Vec::new(),
    }
    .stream();
    unsafe { zarvo_derive_free(output) };
    match decoded {
        Ok(stream) => stream,
        Err(what) => internal_error(what),
    }
}

fn internal_error(what: &str) -> TokenStream {
    let message = format!("zarvo_derive failed internally: {what}");
    TokenStream::from_str(&format!("::core::compile_error! {{ {:?} }}", message))
        .unwrap_or_default()
}

struct Encoder {
    bytes: Vec<u8>,
    spans: Vec<Span>,
}

impl Encoder {
    // Walks the tree with a stack of open groups instead of recursing, so
    // that deep nesting costs heap rather than the compiler thread's stack.
    fn stream(&mut self, stream: TokenStream) {
        let mut open = vec![stream.into_iter()];
        while let Some(trees) = open.last_mut() {
            let Some(tree) = trees.next() else {
                open.pop();
                if !open.is_empty() {
                    self.bytes.push(END);
                }
                continue;
            };
            match tree {
                TokenTree::Group(group) => {
                    self.bytes.push(GROUP);
                    self.bytes.push(match group.delimiter() {
                        Delimiter::Parenthesis => PARENTHESIS,
                        Delimiter::Bracket => BRACKET,
                        Delimiter::Brace => BRACE,
                        Delimiter::None => NONE,
                    });
                    self.spans.push(group.span());
                    self.spans.push(group.span_open());
                    self.spans.push(group.span_close());
                    open.push(group.stream().into_iter());
                }
                TokenTree::Ident(ident) => {
                    self.bytes.push(IDENT);
                    self.text(&ident.to_string());
                    self.spans.push(ident.span());
                }
                TokenTree::Punct(punct) => {
                    self.bytes.push(PUNCT);
                    self.bytes.push(punct.as_char() as u8);
                    self.bytes
                        .push(matches!(punct.spacing(), Spacing::Joint) as u8);
                    self.spans.push(punct.span());
                }
                TokenTree::Literal(literal) => {
                    self.bytes.push(LITERAL);
                    self.text(&literal.to_string());
                    self.spans.push(literal.span());
                }
            }
        }
    }

    fn text(&mut self, text: &str) {
        self.bytes
            .extend_from_slice(&(text.len() as u32).to_le_bytes());
        self.bytes.extend_from_slice(text.as_bytes());
    }
}

// A plain string literal (printable ASCII without quotes or backslashes,
// which is how column names mostly come) is made without a call into the
// compiler: nothing in it is escaped, so it prints as the text it was made
// from.
fn literal(text: &str) -> Decoded<Literal> {
    let b = text.as_bytes();
    let mut plain = b.len() >= 2 && b[0] == b'"' && b[b.len() - 1] == b'"';
    let mut i = 1;
    while plain && i + 1 < b.len() {
        plain = matches!(b[i], b' '..=b'~') && !matches!(b[i], b'"' | b'\'' | b'\\');
        i += 1;
    }
    if plain {
        return Ok(Literal::string(&text[1..text.len() - 1]));
    }
    Literal::from_str(text).map_err(|_| "generated literal does not lex")
}

// What `Punct::new` takes; it panics on any other character.
const PUNCTUATION: &str = "=<>!~+-*/%^&|@.,;:#$?'";

// `Ident::new` and `Ident::new_raw` panic on what they refuse: a text that is
// no identifier, and as a raw identifier `_` and the path keywords. Names
// spelled in ASCII are checked here and made directly. A raw name that cannot
// be raw (the core copies `r#Self` from an item the compiler has already
// refused) is made plain, and anything else is lexed, which fails instead of
// panicking.
fn ident(text: &str, span: Span) -> Decoded<TokenTree> {
    let (raw, name) = match text.strip_prefix("r#") {
        Some(name) => (true, name),
        None => (false, text),
    };
    let b = name.as_bytes();
    let mut ascii_ident = !b.is_empty() && matches!(b[0], b'a'..=b'z' | b'A'..=b'Z' | b'_');
    let mut i = 1;
    while ascii_ident && i < b.len() {
        ascii_ident = matches!(b[i], b'a'..=b'z' | b'A'..=b'Z' | b'0'..=b'9' | b'_');
        i += 1;
    }
    if ascii_ident {
        let can_be_raw = !matches!(name, "_" | "self" | "super" | "crate" | "Self");
        return Ok(if raw && can_be_raw {
            Ident::new_raw(name, span)
        } else {
            Ident::new(name, span)
        }
        .into());
    }
    let lexed = TokenStream::from_str(text).map_err(|_| "generated identifier does not lex")?;
    let mut trees = lexed.into_iter();
    match (trees.next(), trees.next()) {
        (Some(TokenTree::Ident(mut ident)), None) => {
            ident.set_span(span);
            Ok(ident.into())
        }
        _ => Err("generated identifier is no identifier"),
    }
}

struct Decoder<'a> {
    bytes: &'a [u8],
    pos: usize,
    spans: &'a [Span],
    // The parenthesised runs of the texts record, lexed.
    texts: Vec<TokenTree>,
}

type Decoded<T> = Result<T, &'static str>;

// One group being read, or the output itself at the bottom of the stack.
// Trees wait in `pending` and lexed text in `pieces`, so that the group's
// stream is joined in as few calls as its text records allow: one per run of
// trees and one for the whole. (Spreading each text run into trees instead,
// for a single call per group, costs the compiler more: it converts every
// tree both ways.)
struct Level {
    delimiter: Delimiter,
    span: Span,
    pieces: Vec<TokenStream>,
    pending: Vec<TokenTree>,
}

impl Level {
    fn new(delimiter: Delimiter, span: Span) -> Level {
        Level {
            delimiter,
            span,
            pieces: Vec::new(),
            pending: Vec::new(),
        }
    }

    fn push_text(&mut self, lexed: TokenStream) {
        if !self.pending.is_empty() {
            let trees = std::mem::take(&mut self.pending);
            self.pieces.push(trees.into_iter().collect());
        }
        self.pieces.push(lexed);
    }

    fn finish(mut self) -> TokenStream {
        if self.pieces.is_empty() {
            return self.pending.into_iter().collect();
        }
        if !self.pending.is_empty() {
            self.pieces.push(self.pending.into_iter().collect());
        }
        if self.pieces.len() == 1 {
            return self.pieces.pop().expect("one piece");
        }
        self.pieces.into_iter().collect()
    }
}

// Ends the innermost group and hands it to the level around it.
fn close(levels: &mut Vec<Level>) {
    let level = levels.pop().expect("an open group");
    let span = level.span;
    let mut group = Group::new(level.delimiter, level.finish());
    group.set_span(span);
    let last = levels.len() - 1;
    levels[last].pending.push(TokenTree::Group(group));
}

impl Decoder<'_> {
    // Reads token trees until the end of the buffer or an end record at the
    // top; groups are kept on a stack of levels rather than by recursion, so
    // that deep nesting costs heap rather than the compiler thread's stack. A
    // buffer that stops inside groups closes them.
    fn stream(&mut self) -> Decoded<TokenStream> {
        let mut levels = vec![Level::new(Delimiter::None, Span::call_site())];
        let bytes = self.bytes;
        while self.pos < self.bytes.len() {
            let tag = bytes[self.pos];
            self.pos += 1;
            let tree: TokenTree = match tag {
                END if levels.len() == 1 => break,
                END => {
                    close(&mut levels);
                    continue;
                }
                TEXTS if self.pos == 1 => {
                    let len = self.u32()? as usize;
                    let start = self.bytes.len().checked_sub(len).filter(|&s| s >= self.pos);
                    let start = start.ok_or("output ends early")?;
                    let text = std::str::from_utf8(&self.bytes[start..])
                        .map_err(|_| "output text is not UTF-8")?;
                    if !text.is_empty() {
                        let lexed = TokenStream::from_str(text)
                            .map_err(|_| "generated text does not lex")?;
                        self.texts = lexed.into_iter().collect();
                    }
                    self.bytes = &self.bytes[..start];
                    continue;
                }
                TEXT => {
                    let index = self.u32()? as usize;
                    let run = match self.texts.get(index) {
                        Some(TokenTree::Group(run)) => run.stream(),
                        _ => return Err("output names an unknown text"),
                    };
                    let last = levels.len() - 1;
                    levels[last].push_text(run);
                    continue;
                }
                IDENT => {
                    let span = self.span()?;
                    ident(self.str()?, span)?
                }
                PUNCT => {
                    let span = self.span()?;
                    if self.bytes.len() - self.pos < 2 {
                        return Err("output ends early");
                    }
                    let ch = bytes[self.pos] as char;
                    let spacing = if bytes[self.pos + 1] == 1 {
                        Spacing::Joint
                    } else {
                        Spacing::Alone
                    };
                    self.pos += 2;
                    if !PUNCTUATION.contains(ch) {
                        return Err("generated punctuation is no punctuation mark");
                    }
                    let mut punct = Punct::new(ch, spacing);
                    punct.set_span(span);
                    TokenTree::Punct(punct)
                }
                LITERAL => {
                    let span = self.span()?;
                    let mut literal = literal(self.str()?)?;
                    literal.set_span(span);
                    TokenTree::Literal(literal)
                }
                GROUP => {
                    let span = self.span()?;
                    if self.pos >= self.bytes.len() {
                        return Err("output ends early");
                    }
                    let delimiter = match bytes[self.pos] {
                        PARENTHESIS => Delimiter::Parenthesis,
                        BRACKET => Delimiter::Bracket,
                        BRACE => Delimiter::Brace,
                        NONE => Delimiter::None,
                        _ => return Err("unknown delimiter in output"),
                    };
                    self.pos += 1;
                    levels.push(Level::new(delimiter, span));
                    continue;
                }
                _ => return Err("unknown record in output"),
            };
            let last = levels.len() - 1;
            levels[last].pending.push(tree);
        }
        while levels.len() > 1 {
            close(&mut levels);
        }
        Ok(levels.pop().expect("the output level").finish())
    }

    // Plain indexing and comparisons: the bridge is compiled at the user's
    // optimisation level, mostly none, where every helper is a call.
    fn u32(&mut self) -> Decoded<u32> {
        let pos = self.pos;
        let b = self.bytes;
        if b.len() - pos < 4 {
            return Err("output ends early");
        }
        self.pos = pos + 4;
        Ok(u32::from_le_bytes([
            b[pos],
            b[pos + 1],
            b[pos + 2],
            b[pos + 3],
        ]))
    }

    fn span(&mut self) -> Decoded<Span> {
        let id = self.u32()?;
        if id == CALL_SITE {
            Ok(Span::call_site())
        } else if id == MIXED_SITE {
            Ok(Span::mixed_site())
        } else if (id as usize) < self.spans.len() {
            Ok(self.spans[id as usize])
        } else {
            Err("output names an unknown span")
        }
    }

    fn str(&mut self) -> Decoded<&str> {
        let len = self.u32()? as usize;
        // Compared with what is left, a length near u32::MAX cannot overflow.
        if self.bytes.len() - self.pos < len {
            return Err("output ends early");
        }
        let raw = &self.bytes[self.pos..self.pos + len];
        self.pos += len;
        std::str::from_utf8(raw).map_err(|_| "output text is not UTF-8")
    }
}
