//! Writes core/platform/unicode_tables.cpp to standard output: the character
//! properties the core needs, taken from this toolchain's standard library so
//! that the macro's case conversions agree with Rust's own, and from its
//! compiler (`rustc` on the path, or $RUSTC), whose lexer tells which
//! letters, digits and marks may stand in an identifier.
//!
//!     cargo run --release --manifest-path tools/unicode_tables/Cargo.toml > core/platform/unicode_tables.cpp
//!
//! With the argument `dump` it prints instead one line per character whose
//! properties are not all default, for the C++ tests to compare against.

use std::fmt::Write as _;
use std::process::Command;

/// How a character takes part in the final-sigma rule of `str::to_lowercase`:
/// the look-around skips case-ignorable characters and then asks whether
/// the next one is cased.
#[derive(Clone, Copy, PartialEq, Eq)]
enum SigmaRole {
    Ignorable,
    Cased,
    Other,
}

fn ends_with_final_sigma(text: &str) -> bool {
    text.to_lowercase().ends_with('ς')
}

// std keeps Cased and Case_Ignorable private; its sigma rule shows them.
// Before "Σ" at the end of a text, the word is final when the look-behind
// finds a cased character after skipping ignorable ones:
// - "cΣ" is final iff c is cased and not ignorable (an ignorable c is
//   skipped and nothing is left);
// - "AcΣ" is final iff c is ignorable (skipped, then 'A') or cased.
fn sigma_role(c: char) -> SigmaRole {
    let stops_cased = ends_with_final_sigma(&format!("{c}Σ"));
    let ignorable_or_cased = ends_with_final_sigma(&format!("A{c}Σ"));
    let role = match (stops_cased, ignorable_or_cased) {
        (true, _) => SigmaRole::Cased,
        (false, true) => SigmaRole::Ignorable,
        (false, false) => SigmaRole::Other,
    };
    // The look-ahead must agree: "AΣc" keeps the final form unless c is a
    // cased character that the rule stops at.
    let ahead_final = format!("AΣ{c}").to_lowercase().chars().nth(1) == Some('ς');
    assert_eq!(
        ahead_final,
        role != SigmaRole::Cased,
        "final-sigma roles are inconsistent at {:X}",
        c as u32
    );
    role
}

struct Props {
    alphanumeric: bool,
    ident_start: bool,
    ident_continue: bool,
    lowercase: bool,
    uppercase: bool,
    role: SigmaRole,
    lower: Vec<char>,
    upper: Vec<char>,
}

fn props(c: char) -> Props {
    let lower: Vec<char> = c.to_lowercase().collect();
    let upper: Vec<char> = c.to_uppercase().collect();
    assert!(
        lower.len() <= 3 && upper.len() <= 3,
        "a case mapping longer than 3 at {:X}",
        c as u32
    );
    Props {
        alphanumeric: c.is_alphanumeric(),
        ident_start: false,
        ident_continue: false,
        lowercase: c.is_lowercase(),
        uppercase: c.is_uppercase(),
        role: sigma_role(c),
        lower,
        upper,
    }
}

/// Which letters, digits and marks beyond ASCII (the alphanumeric and the
/// case-ignorable characters) the compiler's lexer takes in an identifier:
/// first, and after a first letter. One line of a token tree per question;
/// beyond ASCII, everything but whitespace and identifier characters is an
/// error there, which the lexer reports on its line. Characters outside
/// these classes (connector punctuation, a few spacing marks) are left out.
fn probe_identifier_chars(all: &mut [(char, Props)]) {
    const HEADER: &str = "macro_rules! tokens { ($($t:tt)*) => {}; }\ntokens! {\n";
    let first_line = HEADER.lines().count() + 1;
    // The compiler's whitespace beyond ASCII, which would pass unnoticed.
    let whitespace = |c: char| {
        matches!(
            c,
            '\u{85}' | '\u{200E}' | '\u{200F}' | '\u{2028}' | '\u{2029}'
        )
    };
    let asked: Vec<usize> = (0..all.len())
        .filter(|&i| {
            let (c, p) = &all[i];
            !c.is_ascii() && !whitespace(*c) && (p.alphanumeric || p.role == SigmaRole::Ignorable)
        })
        .collect();
    let mut source = String::from(HEADER);
    for &i in &asked {
        let c = all[i].0;
        writeln!(source, "{c}\na{c}").unwrap();
    }
    source.push_str("}\n");

    let dir = std::env::temp_dir().join(format!("zarvo_identifier_probe_{}", std::process::id()));
    std::fs::create_dir_all(&dir).unwrap();
    let file = dir.join("probe.rs");
    std::fs::write(&file, &source).unwrap();
    let rustc = std::env::var("RUSTC").unwrap_or_else(|_| "rustc".to_string());
    let output = Command::new(&rustc)
        .args([
            "--edition",
            "2021",
            "--crate-type",
            "lib",
            "--emit",
            "metadata",
            "--error-format",
            "short",
        ])
        // Mixed scripts and uncommon characters only draw lints, and
        // linting this many identifiers takes minutes.
        .args(["--cap-lints", "allow"])
        .arg("--out-dir")
        .arg(&dir)
        .arg(&file)
        .output()
        .unwrap_or_else(|e| panic!("cannot run `{rustc}`: {e}"));
    std::fs::remove_dir_all(&dir).unwrap();

    let mut refused = vec![false; 2 * asked.len()];
    let mut errors = 0;
    let mut reported = None;
    let prefix = format!("{}:", file.display());
    let stderr = String::from_utf8_lossy(&output.stderr);
    for line in stderr.lines() {
        if let Some(count) = line.strip_prefix("error: aborting due to ") {
            reported = count
                .split(' ')
                .next()
                .and_then(|n| n.parse::<usize>().ok());
        }
        let Some(rest) = line.strip_prefix(&prefix) else {
            continue;
        };
        if !rest.contains(": error") {
            continue;
        }
        let number: usize = rest
            .split(':')
            .next()
            .and_then(|n| n.parse().ok())
            .expect("a line number");
        let question = number
            .checked_sub(first_line)
            .filter(|&q| q < refused.len());
        refused[question.unwrap_or_else(|| panic!("an error outside the questions: {line}"))] =
            true;
        errors += 1;
    }
    // Every error must be one of ours, one per question refused, so that a
    // compiler that did not run as asked gives no tables.
    let refusals = refused.iter().filter(|&&r| r).count();
    assert!(
        !output.status.success() && errors > 0 && reported == Some(errors) && refusals == errors,
        "`{rustc}` did not lex the probe as expected ({errors} errors read, {reported:?} reported):\n{stderr}"
    );
    for (k, &i) in asked.iter().enumerate() {
        all[i].1.ident_start = !refused[2 * k];
        all[i].1.ident_continue = !refused[2 * k + 1];
        assert!(
            !all[i].1.ident_start || all[i].1.ident_continue,
            "U+{:X} starts but does not continue",
            all[i].0 as u32
        );
    }
}

fn all_chars() -> impl Iterator<Item = char> {
    (0..=0x10FFFFu32).filter_map(char::from_u32)
}

/// Inclusive ranges of the characters that have a property. Surrogates are
/// no characters, so a range may run across them.
fn ranges(all: &[(char, Props)], has: impl Fn(&Props) -> bool) -> Vec<(u32, u32)> {
    let mut out: Vec<(u32, u32)> = Vec::new();
    let mut previous: Option<u32> = None;
    for (c, p) in all {
        let c = *c as u32;
        if has(p) {
            let continues =
                previous.is_some_and(|prev| prev + 1 == c || (prev == 0xD7FF && c == 0xE000));
            match out.last_mut() {
                Some(last) if continues => last.1 = c,
                _ => out.push((c, c)),
            }
            previous = Some(c);
        } else {
            previous = None;
        }
    }
    out
}

/// Runs of single-character mappings with one delta: (first, last, stride,
/// delta). A run with stride 2 only skips characters that map to
/// themselves, so the spans of two runs never overlap.
fn case_runs(
    all: &[(char, Props)],
    mapping: impl Fn(&Props) -> &[char],
) -> Vec<(u32, u32, u32, i64)> {
    let identity = |c: u32| -> bool {
        char::from_u32(c).map_or(true, |ch| {
            let p = props(ch);
            mapping(&p) == [ch]
        })
    };
    let mut runs: Vec<(u32, u32, u32, i64)> = Vec::new();
    for (c, p) in all {
        let c = *c as u32;
        let delta = match mapping(p) {
            [m] if *m as u32 != c => *m as i64 - c as i64,
            _ => continue,
        };
        if let Some(run) = runs.last_mut() {
            if run.3 == delta {
                if run.0 == run.1 && c == run.1 + 1 {
                    run.1 = c;
                    run.2 = 1;
                    continue;
                }
                if run.0 == run.1 && c == run.1 + 2 && identity(run.1 + 1) {
                    run.1 = c;
                    run.2 = 2;
                    continue;
                }
                if run.0 != run.1 && c == run.1 + run.2 && (run.2 == 1 || identity(run.1 + 1)) {
                    run.1 = c;
                    continue;
                }
            }
        }
        runs.push((c, c, 1, delta));
    }
    runs
}

fn multi(all: &[(char, Props)], mapping: impl Fn(&Props) -> &[char]) -> Vec<(u32, Vec<u32>)> {
    all.iter()
        .filter(|(_, p)| mapping(p).len() > 1)
        .map(|(c, p)| (*c as u32, mapping(p).iter().map(|&m| m as u32).collect()))
        .collect()
}

// Writes the entries of one array, several to a line.
fn write_array(out: &mut String, ty: &str, name: &str, entries: &[String]) {
    writeln!(out, "constexpr {ty} {name}_table[] = {{").unwrap();
    let mut line = String::new();
    for entry in entries {
        if !line.is_empty() && line.len() + entry.len() + 2 > 80 {
            writeln!(out, "{}", line.trim_end()).unwrap();
            line.clear();
        }
        if line.is_empty() {
            line.push_str("    ");
        }
        line.push_str(entry);
        line.push_str(", ");
    }
    if !line.is_empty() {
        writeln!(out, "{}", line.trim_end()).unwrap();
    }
    writeln!(out, "}};\n").unwrap();
}

fn generate(all: &[(char, Props)]) -> String {
    let (major, minor, update) = char::UNICODE_VERSION;
    let mut out = String::new();
    writeln!(out, "// Character properties of Unicode {major}.{minor}.{update}, as Rust's standard library has them.").unwrap();
    writeln!(
        out,
        "// Generated by tools/unicode_tables; do not edit. Regenerate with"
    )
    .unwrap();
    writeln!(out, "//   cargo run --release --manifest-path tools/unicode_tables/Cargo.toml > core/platform/unicode_tables.cpp").unwrap();
    writeln!(out, "#include \"platform/unicode_tables.hpp\"\n").unwrap();
    writeln!(out, "namespace zarvo::unicode::tables {{\n").unwrap();
    writeln!(out, "namespace {{\n").unwrap();

    let range_sets: [(&str, Box<dyn Fn(&Props) -> bool>); 7] = [
        ("alphanumeric", Box::new(|p| p.alphanumeric)),
        ("ident_start", Box::new(|p| p.ident_start)),
        ("ident_continue", Box::new(|p| p.ident_continue)),
        ("lowercase", Box::new(|p| p.lowercase)),
        ("uppercase", Box::new(|p| p.uppercase)),
        ("cased", Box::new(|p| p.role == SigmaRole::Cased)),
        (
            "case_ignorable",
            Box::new(|p| p.role == SigmaRole::Ignorable),
        ),
    ];
    for (name, has) in &range_sets {
        let entries: Vec<String> = ranges(all, has)
            .iter()
            .map(|(a, b)| format!("{{0x{a:X}, 0x{b:X}}}"))
            .collect();
        write_array(&mut out, "Range", name, &entries);
    }
    let mappings: [(&str, fn(&Props) -> &[char]); 2] =
        [("lower", |p| &p.lower), ("upper", |p| &p.upper)];
    for (name, mapping) in mappings {
        let entries: Vec<String> = case_runs(all, mapping)
            .iter()
            .map(|(first, last, stride, delta)| {
                format!("{{0x{first:X}, 0x{last:X}, {stride}, {delta}}}")
            })
            .collect();
        write_array(&mut out, "CaseRun", &format!("{name}_runs"), &entries);
        let entries: Vec<String> = multi(all, mapping)
            .iter()
            .map(|(from, to)| {
                let to: Vec<String> = to.iter().map(|m| format!("0x{m:X}")).collect();
                format!("{{0x{from:X}, {{{}}}}}", to.join(", "))
            })
            .collect();
        write_array(&mut out, "CaseMulti", &format!("{name}_multi"), &entries);
    }
    writeln!(out, "}}  // namespace\n").unwrap();

    for (name, _) in &range_sets {
        writeln!(
            out,
            "constinit const std::span<const Range> {name}{{{name}_table}};"
        )
        .unwrap();
    }
    for (name, _) in mappings {
        writeln!(
            out,
            "constinit const std::span<const CaseRun> {name}_runs{{{name}_runs_table}};"
        )
        .unwrap();
        writeln!(
            out,
            "constinit const std::span<const CaseMulti> {name}_multi{{{name}_multi_table}};"
        )
        .unwrap();
    }
    writeln!(out, "\n}}  // namespace zarvo::unicode::tables").unwrap();
    out
}

fn hex_list(chars: &[char]) -> String {
    chars
        .iter()
        .map(|&m| format!("{:X}", m as u32))
        .collect::<Vec<_>>()
        .join(",")
}

/// One line per character with a property that is not default:
/// code point, flags (a alphanumeric, s starts an identifier, n continues
/// one, l lowercase, u uppercase, c cased, i case-ignorable, - none),
/// lower-case and upper-case mapping, in hex.
fn dump(all: &[(char, Props)]) -> String {
    let mut out = String::new();
    for (c, p) in all {
        let mut flags = String::new();
        for (flag, on) in [
            ('a', p.alphanumeric),
            ('s', p.ident_start),
            ('n', p.ident_continue),
            ('l', p.lowercase),
            ('u', p.uppercase),
            ('c', p.role == SigmaRole::Cased),
            ('i', p.role == SigmaRole::Ignorable),
        ] {
            if on {
                flags.push(flag);
            }
        }
        if flags.is_empty() && p.lower == [*c] && p.upper == [*c] {
            continue;
        }
        if flags.is_empty() {
            flags.push('-');
        }
        writeln!(
            out,
            "{:X} {flags} {} {}",
            *c as u32,
            hex_list(&p.lower),
            hex_list(&p.upper)
        )
        .unwrap();
    }
    out
}

fn main() {
    let mut all: Vec<(char, Props)> = all_chars().map(|c| (c, props(c))).collect();
    probe_identifier_chars(&mut all);
    let text = match std::env::args().nth(1).as_deref() {
        None => generate(&all),
        Some("dump") => dump(&all),
        Some(other) => {
            eprintln!("unknown argument `{other}`; expected none or `dump`");
            std::process::exit(2);
        }
    };
    print!("{text}");
}
