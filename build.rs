//! Compiles the C++ core into a static library and links it, with the C++
//! runtime its compiler uses, into the macro.
//!
//! The tools are found as Rust build scripts find them (`Toolchain::find`):
//! `CXX`, `CXXFLAGS` and `AR`, each also per target and as `HOST_…`, then
//! the platform's own compiler. What each compiler family is given is one
//! row of `FAMILIES`; which C++ runtime is linked is `link_cxx_runtime`.
//!
//! The sources are grouped into unity translation units compiled in
//! parallel, one per job cargo grants, at most eight: every unit pays again
//! for the standard headers and the templates the core instantiates, so more
//! units cost CPU time, while fewer leave cores idle and the build waits on
//! the largest. -O1: the core runs ten times slower unoptimised, and higher
//! levels gain it little for much more compile time.

use std::collections::VecDeque;
use std::env;
use std::ffi::OsString;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Child, Command};

fn main() {
    let root = PathBuf::from(env::var("CARGO_MANIFEST_DIR").unwrap());
    let core = root.join("core");
    let out = PathBuf::from(env::var("OUT_DIR").unwrap());
    println!("cargo:rerun-if-changed=core");
    println!("cargo:rerun-if-changed=build.rs");

    let toolchain = Toolchain::find();
    let family = toolchain.family;

    let mut sources = Vec::new();
    collect_sources(&core, &mut sources);
    // In the order of their paths below core/ as text, as the CMake build's
    // single unit has them, so that every unit lists its files in the order
    // that one does.
    sources.sort_by_cached_key(|s| {
        s.strip_prefix(&core)
            .unwrap()
            .to_string_lossy()
            .replace('\\', "/")
    });

    let jobs: usize = env::var("NUM_JOBS")
        .ok()
        .and_then(|j| j.parse().ok())
        .unwrap_or(4)
        .max(1);
    let units = unity_units(&core, &sources, jobs.min(8), &out);

    // At most `jobs` compilers at once, as cargo granted.
    let mut running: VecDeque<(PathBuf, Child)> = VecDeque::new();
    let mut objects = Vec::new();
    for unit in &units {
        if running.len() == jobs {
            finish(running.pop_front().unwrap(), &toolchain);
        }
        let object = unit.with_extension(family.object_extension);
        let child = toolchain
            .compiler()
            .args(toolchain.unit_flags())
            .arg(format!("{}{}", family.include, core.display()))
            .args(&toolchain.flags)
            .args((family.compile)(unit, &object))
            .spawn()
            .unwrap_or_else(|e| {
                fail(&format!(
                    "cannot run the C++ compiler `{}`: {e}",
                    toolchain.cxx_text()
                ))
            });
        running.push_back((unit.clone(), child));
        objects.push(object);
    }
    for compile in running {
        finish(compile, &toolchain);
    }

    let library = out.join(toolchain.target.library_file("zarvo_core"));
    let _ = fs::remove_file(&library);
    let status = Command::new(&toolchain.ar)
        .args((family.archive)(&library))
        .args(&objects)
        .status()
        .unwrap_or_else(|e| fail(&format!("cannot run `{}`: {e}", toolchain.ar)));
    if !status.success() {
        fail("archiving the C++ core failed");
    }

    println!("cargo:rustc-link-search=native={}", out.display());
    println!("cargo:rustc-link-lib=static=zarvo_core");
    link_cxx_runtime(&toolchain, &out);
}

fn finish((unit, mut child): (PathBuf, Child), toolchain: &Toolchain) {
    let status = child
        .wait()
        .unwrap_or_else(|e| fail(&format!("waiting for `{}`: {e}", toolchain.cxx_text())));
    if !status.success() {
        fail(&format!(
            "compiling the C++ core failed ({})",
            unit.display()
        ));
    }
}

fn fail(message: &str) -> ! {
    eprintln!("error: {message}");
    std::process::exit(1);
}

fn collect_sources(dir: &Path, sources: &mut Vec<PathBuf>) {
    for entry in fs::read_dir(dir).unwrap() {
        let path = entry.unwrap().path();
        if path.is_dir() {
            collect_sources(&path, sources);
        } else if path.extension().is_some_and(|e| e == "cpp") {
            sources.push(path);
        }
    }
}

/// How one family of compilers is driven: its flags for every unit, how it
/// names the include directory, the unit and the object, and how its objects
/// are archived into a library that rustc links as `static=NAME`.
struct Family {
    name: &'static str,
    flags: &'static [&'static [&'static str]],
    include: &'static str,
    compile: fn(&Path, &Path) -> Vec<OsString>,
    object_extension: &'static str,
    ar: &'static str,
    archive: fn(&Path) -> Vec<OsString>,
}

const GCC_STYLE: &[&str] = &[
    "-std=c++20",
    "-O1",
    "-fPIC",
    "-fvisibility=hidden",
    "-fvisibility-inlines-hidden",
];

// GCC and clang take the same options, and GCC also heap settings: it
// collects its garbage less often with a larger heap to start from, which
// saves a tenth of its time on units of this size. MSVC: the dynamic CRT,
// which rustc links (`unit_flags` swaps in the static one where the target
// asks for it); sources are UTF-8 whatever the system code page.
const FAMILIES: [Family; 3] = [
    gcc_style(
        "gcc",
        &[
            GCC_STYLE,
            &[
                "--param=ggc-min-expand=400",
                "--param=ggc-min-heapsize=262144",
            ],
        ],
    ),
    gcc_style("clang", &[GCC_STYLE]),
    Family {
        name: "msvc",
        flags: &[&[
            "/nologo",
            "/std:c++20",
            "/O1",
            "/EHsc",
            "/MD",
            "/utf-8",
            "/bigobj",
        ]],
        include: "/I",
        compile: |unit, object| vec!["/c".into(), unit.into(), join("/Fo", object)],
        object_extension: "obj",
        ar: "lib.exe",
        archive: |library| vec!["/NOLOGO".into(), join("/OUT:", library)],
    },
];

// A family driven as GCC is: `-I`, `-c … -o …`, archived by `ar crs`.
const fn gcc_style(name: &'static str, flags: &'static [&'static [&'static str]]) -> Family {
    Family {
        name,
        flags,
        include: "-I",
        compile: gcc_style_compile,
        object_extension: "o",
        ar: "ar",
        archive: gcc_style_archive,
    }
}

fn gcc_style_compile(unit: &Path, object: &Path) -> Vec<OsString> {
    vec!["-c".into(), unit.into(), "-o".into(), object.into()]
}

fn gcc_style_archive(library: &Path) -> Vec<OsString> {
    vec!["crs".into(), library.into()]
}

fn join(flag: &str, path: &Path) -> OsString {
    let mut joined = OsString::from(flag);
    joined.push(path);
    joined
}

fn family(name: &str) -> &'static Family {
    FAMILIES.iter().find(|f| f.name == name).unwrap()
}

/// What the target decides whatever the compiler: how rustc names a static
/// library it links, whether code must be position-independent, and which
/// CRT an MSVC-style compiler names.
struct Target {
    msvc: bool,
    windows: bool,
    crt_static: bool,
}

impl Target {
    fn from_cargo(target: &str) -> Target {
        let features = env::var("CARGO_CFG_TARGET_FEATURE").unwrap_or_default();
        Target {
            msvc: target.ends_with("-msvc"),
            windows: target.contains("-windows"),
            crt_static: features.split(',').any(|f| f == "crt-static"),
        }
    }

    // rustc links `static=NAME` as NAME.lib for MSVC targets, libNAME.a
    // elsewhere, whichever compiler made the objects.
    fn library_file(&self, name: &str) -> String {
        if self.msvc {
            format!("{name}.lib")
        } else {
            format!("lib{name}.a")
        }
    }
}

/// The compiler (a program and the words that follow it, as in
/// `CXX="ccache g++"`), its family, the user's flags and the archiver.
struct Toolchain {
    cxx: Vec<String>,
    family: &'static Family,
    flags: Vec<String>,
    ar: String,
    target: Target,
}

impl Toolchain {
    // The cc crate's rules, which users already set: for each tool the first
    // of VAR_<target>, VAR_<target with underscores>, HOST_VAR (TARGET_VAR
    // when cross-compiling) and VAR, else the platform's own tool. An exact
    // path is taken whole, even with spaces; otherwise the words after the
    // first are arguments.
    fn find() -> Toolchain {
        let target = env::var("TARGET").unwrap_or_default();
        let host = env::var("HOST").unwrap_or_default();
        let lookup = |var: &str| {
            let kind = if target == host { "HOST" } else { "TARGET" };
            let names = [
                format!("{var}_{target}"),
                format!("{var}_{}", target.replace('-', "_")),
                format!("{kind}_{var}"),
                var.to_string(),
            ];
            let mut found = None;
            for name in names {
                println!("cargo:rerun-if-env-changed={name}");
                if found.is_none() {
                    found = env::var(&name).ok();
                }
            }
            found
        };
        let target = Target::from_cargo(&target);
        let cxx_text =
            lookup("CXX").unwrap_or_else(|| if target.msvc { "cl.exe" } else { "c++" }.into());
        let cxx = if Path::new(&cxx_text).is_file() {
            vec![cxx_text]
        } else {
            cxx_text.split_whitespace().map(String::from).collect()
        };
        if cxx.is_empty() {
            fail("CXX names no compiler");
        }
        let flags = lookup("CXXFLAGS")
            .map(|f| f.split_whitespace().map(String::from).collect())
            .unwrap_or_default();
        let family = identify(&cxx, target.msvc);
        let ar = lookup("AR").unwrap_or_else(|| family.ar.to_string());
        Toolchain {
            cxx,
            family,
            flags,
            ar,
            target,
        }
    }

    // The family's flags as the target wants them: Windows code is never
    // position-independent (clang refuses -fPIC for MSVC targets), and a
    // crt-static target links the static CRT, /MT.
    fn unit_flags(&self) -> Vec<&'static str> {
        let flags = self.family.flags.concat().into_iter();
        let flags = flags.filter(|f| !(self.target.windows && *f == "-fPIC"));
        flags
            .map(|f| {
                if f == "/MD" && self.target.crt_static {
                    "/MT"
                } else {
                    f
                }
            })
            .collect()
    }

    fn compiler(&self) -> Command {
        let mut command = Command::new(&self.cxx[0]);
        command.args(&self.cxx[1..]);
        command
    }

    fn cxx_text(&self) -> String {
        self.cxx.join(" ")
    }
}

// The family from the compiler's own banner: GCC names its foundation,
// clang itself, MSVC's cl its maker (on standard error, for an option it
// does not know). clang is asked first, since the clang that Visual Studio
// ships names Microsoft in its install path. clang-cl, clang with cl's
// options, is told apart by its name. A banner none of these gives falls
// back on the target.
fn identify(cxx: &[String], msvc_target: bool) -> &'static Family {
    let banner = Command::new(&cxx[0])
        .args(&cxx[1..])
        .arg("--version")
        .output();
    let banner = match banner {
        Ok(b) => format!(
            "{}{}",
            String::from_utf8_lossy(&b.stdout),
            String::from_utf8_lossy(&b.stderr)
        ),
        Err(e) => fail(&format!(
            "cannot run the C++ compiler `{}`: {e}",
            cxx.join(" ")
        )),
    };
    let clang_cl = cxx.iter().any(|word| {
        Path::new(word)
            .file_stem()
            .is_some_and(|stem| stem.to_string_lossy().to_lowercase().ends_with("clang-cl"))
    });
    if banner.contains("clang") {
        if clang_cl {
            family("msvc")
        } else {
            family("clang")
        }
    } else if banner.contains("Microsoft") {
        family("msvc")
    } else if banner.contains("Free Software Foundation") {
        family("gcc")
    } else if msvc_target {
        family("msvc")
    } else {
        family("clang")
    }
}

// The C++ runtime the compiler builds against, asked from the compiler with
// the user's flags, as `-stdlib=libc++` changes it: libc++ (Apple's clang,
// and any clang told so), else libstdc++. On MSVC targets the C++ runtime
// comes with the CRT that /MD or /MT names in every object, whichever
// compiler made them. The compiler's own LLVM exports C++
// runtime symbols of its own, so the macro carries a private copy of the
// library where the compiler can point at its static archive; libc++'s
// archive needs libc++abi's beside it, which its shared library brings by
// itself.
fn link_cxx_runtime(toolchain: &Toolchain, out: &Path) {
    if toolchain.target.msvc {
        return;
    }
    let libcxx = uses_libcxx(toolchain, out);
    let static_archive = |archive: &str| {
        let found = toolchain
            .compiler()
            .args(&toolchain.flags)
            .arg(format!("-print-file-name={archive}"))
            .output();
        let path = PathBuf::from(String::from_utf8_lossy(&found.ok()?.stdout).trim());
        (path.is_absolute() && path.exists()).then_some(path)
    };
    let libraries: &[(&str, &str)] = if libcxx {
        &[("libc++.a", "c++"), ("libc++abi.a", "c++abi")]
    } else {
        &[("libstdc++.a", "stdc++")]
    };
    let archives: Option<Vec<PathBuf>> = libraries
        .iter()
        .map(|(archive, _)| static_archive(archive))
        .collect();
    match archives {
        Some(archives) => {
            for (path, (_, name)) in archives.iter().zip(libraries) {
                println!(
                    "cargo:rustc-link-search=native={}",
                    path.parent().unwrap().display()
                );
                println!("cargo:rustc-link-lib=static={name}");
            }
        }
        None => println!("cargo:rustc-link-lib=dylib={}", libraries[0].1),
    }
}

// Whether the standard library's headers are libc++'s: it defines
// _LIBCPP_VERSION in every header, libstdc++ never.
fn uses_libcxx(toolchain: &Toolchain, out: &Path) -> bool {
    let probe = out.join("runtime_probe.cpp");
    fs::write(
        &probe,
        "#include <cstddef>\n#ifdef _LIBCPP_VERSION\nzarvo_uses_libcxx\n#endif\n",
    )
    .unwrap();
    let preprocessed = toolchain
        .compiler()
        .arg("-std=c++20")
        .args(&toolchain.flags)
        .arg("-E")
        .arg(&probe)
        .output();
    match preprocessed {
        Ok(p) if p.status.success() => {
            String::from_utf8_lossy(&p.stdout).contains("zarvo_uses_libcxx")
        }
        _ => fail(&format!(
            "the C++ compiler `{}` cannot preprocess a standard header",
            toolchain.cxx_text()
        )),
    }
}

// What each source adds to the unit it joins, in hundredths of a second
// of GCC 12 at -O1: a run of sources in this order compiled as one unit,
// less the same run without it, so that the standard headers and the
// templates neighbouring files share are counted once. A file's size
// predicts this badly: the syntax tree's parsers cost far more than the
// tables, and many small files cost next to nothing. A source not listed
// here, new since, is weighed by its size.
const SOURCE_COSTS: &[(&str, u64)] = &[
    ("error.cpp", 20),
    ("from_row/from_row.cpp", 4),
    ("from_row/structs/attrs/container.cpp", 11),
    ("from_row/structs/attrs/field.cpp", 24),
    ("from_row/structs/generic_struct.cpp", 36),
    ("from_row/structs/structs.cpp", 7),
    ("from_value/enums/attrs/container.cpp", 4),
    ("from_value/enums/attrs/crate_path.cpp", 6),
    ("from_value/enums/attrs/rename_all.cpp", 16),
    ("from_value/enums/attrs/repr.cpp", 22),
    ("from_value/enums/attrs/variant.cpp", 13),
    ("from_value/enums/enum_record.cpp", 41),
    ("from_value/enums/enums.cpp", 27),
    ("from_value/enums/misc.cpp", 9),
    ("from_value/enums/warnings.cpp", 7),
    ("from_value/from_value.cpp", 3),
    ("from_value/structs/attrs/bound.cpp", 26),
    ("from_value/structs/attrs/container.cpp", 8),
    ("from_value/structs/names.cpp", 3),
    ("from_value/structs/newtype.cpp", 7),
    ("from_value/structs/newtype_no_generics.cpp", 11),
    ("from_value/structs/structs.cpp", 13),
    ("generics.cpp", 27),
    ("lib.cpp", 13),
    ("options/reader.cpp", 86),
    ("platform/bigint.cpp", 11),
    ("platform/case.cpp", 3),
    ("platform/colour.cpp", 21),
    ("platform/diagnostics.cpp", 8),
    ("platform/keywords.cpp", 3),
    ("platform/lexer.cpp", 30),
    ("platform/literal.cpp", 32),
    ("platform/locator.cpp", 96),
    ("platform/meta_error.cpp", 21),
    ("platform/os.cpp", 6),
    ("platform/parser.cpp", 34),
    ("platform/parser/attrs.cpp", 39),
    ("platform/parser/exprs.cpp", 32),
    ("platform/parser/items.cpp", 30),
    ("platform/parser/stream_parser.cpp", 13),
    ("platform/parser/types.cpp", 147),
    ("platform/printer.cpp", 9),
    ("platform/quote.cpp", 11),
    ("platform/result.cpp", 3),
    ("platform/syntax.cpp", 17),
    ("platform/tokens.cpp", 72),
    ("platform/toml.cpp", 29),
    ("platform/unicode.cpp", 11),
    ("platform/unicode_tables.cpp", 15),
    ("platform/wire.cpp", 71),
    ("warn.cpp", 30),
];

fn source_cost(core: &Path, source: &Path) -> u64 {
    let name = source
        .strip_prefix(core)
        .unwrap()
        .to_string_lossy()
        .replace('\\', "/");
    match SOURCE_COSTS.iter().find(|(listed, _)| *listed == name) {
        Some((_, cost)) => *cost,
        None => {
            5 + fs::metadata(source)
                .map(|m| m.len())
                .unwrap_or(0)
                .min(24000)
                / 400
        }
    }
}

// Splits the sources, in their order, into at most `count` runs of
// neighbouring files, the costliest run as cheap as it can be. Neighbours
// share most of their templates (the parsers the syntax tree's, the
// derives theirs), which a unit then instantiates once: keeping them
// together saves more than a finer balance of scattered files gains.
fn unity_units(core: &Path, sources: &[PathBuf], count: usize, out: &Path) -> Vec<PathBuf> {
    let costs: Vec<u64> = sources.iter().map(|s| source_cost(core, s)).collect();
    let count = count.min(sources.len()).max(1);
    let cuts = balanced_cuts(&costs, count);
    let mut units = Vec::new();
    for (index, run) in cuts.windows(2).enumerate() {
        let mut text = String::new();
        for source in &sources[run[0]..run[1]] {
            text.push_str(&format!("#include \"{}\"\n", source.display()));
        }
        let unit = out.join(format!("unity_{index}.cpp"));
        if fs::read_to_string(&unit).ok().as_deref() != Some(text.as_str()) {
            fs::write(&unit, text).unwrap();
        }
        units.push(unit);
    }
    units
}

// The bounds 0 = b0 < b1 < ... < b_count = costs.len() of `count` non-empty
// runs whose largest sum is the least possible: best[k][i] is that largest
// sum for the first i costs in k runs.
fn balanced_cuts(costs: &[u64], count: usize) -> Vec<usize> {
    let n = costs.len();
    let mut prefix = vec![0u64; n + 1];
    for (i, cost) in costs.iter().enumerate() {
        prefix[i + 1] = prefix[i] + cost;
    }
    let mut best = vec![vec![u64::MAX; n + 1]; count + 1];
    let mut from = vec![vec![0usize; n + 1]; count + 1];
    best[0][0] = 0;
    for k in 1..=count {
        for i in k..=n {
            for j in (k - 1)..i {
                if best[k - 1][j] == u64::MAX {
                    continue;
                }
                let largest = best[k - 1][j].max(prefix[i] - prefix[j]);
                if largest < best[k][i] {
                    best[k][i] = largest;
                    from[k][i] = j;
                }
            }
        }
    }
    let mut cuts = vec![n];
    let mut i = n;
    for k in (1..=count).rev() {
        i = from[k][i];
        cuts.push(i);
    }
    cuts.reverse();
    cuts
}
