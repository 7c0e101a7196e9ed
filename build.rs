//! Compiles the C++ core into a static library and links it, with the C++
//! standard library, into the macro.
//!
//! The sources are grouped into unity translation units compiled in
//! parallel, one per job cargo grants, at most eight: every unit pays again
//! for the standard headers and the templates the core instantiates, so more
//! units cost CPU time, while fewer leave cores idle and the build waits on
//! the largest. -O1: the core runs ten times slower unoptimised, and higher
//! levels gain it little for much more compile time. Honours CXX, CXXFLAGS
//! and AR.

use std::env;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Child, Command};

fn main() {
    let root = PathBuf::from(env::var("CARGO_MANIFEST_DIR").unwrap());
    let core = root.join("core");
    let out = PathBuf::from(env::var("OUT_DIR").unwrap());
    println!("cargo:rerun-if-changed=core");
    println!("cargo:rerun-if-changed=build.rs");
    for var in ["CXX", "CXXFLAGS", "AR"] {
        println!("cargo:rerun-if-env-changed={var}");
    }

    let cxx = env::var("CXX").unwrap_or_else(|_| "c++".to_string());
    let ar = env::var("AR").unwrap_or_else(|_| "ar".to_string());
    let user_flags: Vec<String> = env::var("CXXFLAGS")
        .map(|f| f.split_whitespace().map(String::from).collect())
        .unwrap_or_default();

    let mut sources = Vec::new();
    collect_sources(&core, &mut sources);
    sources.sort();

    let jobs: usize = env::var("NUM_JOBS").ok().and_then(|j| j.parse().ok()).unwrap_or(4);
    let units = unity_units(&sources, jobs.clamp(1, 8), &out);
    let tuning = compiler_tuning(&cxx);

    let mut children: Vec<(PathBuf, Child)> = Vec::new();
    let mut objects = Vec::new();
    for unit in &units {
        let object = unit.with_extension("o");
        let child = Command::new(&cxx)
            .args(["-std=c++20", "-O1", "-fPIC", "-fvisibility=hidden", "-fvisibility-inlines-hidden"])
            .args(tuning)
            .arg("-I")
            .arg(&core)
            .args(&user_flags)
            .arg("-c")
            .arg(unit)
            .arg("-o")
            .arg(&object)
            .spawn()
            .unwrap_or_else(|e| fail(&format!("cannot run the C++ compiler `{cxx}`: {e}")));
        children.push((unit.clone(), child));
        objects.push(object);
    }
    for (unit, mut child) in children {
        let status = child.wait().unwrap_or_else(|e| fail(&format!("waiting for `{cxx}`: {e}")));
        if !status.success() {
            fail(&format!("compiling the C++ core failed ({})", unit.display()));
        }
    }

    let library = out.join("libzarvo_core.a");
    let _ = fs::remove_file(&library);
    let status = Command::new(&ar)
        .arg("crs")
        .arg(&library)
        .args(&objects)
        .status()
        .unwrap_or_else(|e| fail(&format!("cannot run `{ar}`: {e}")));
    if !status.success() {
        fail("archiving the C++ core failed");
    }

    println!("cargo:rustc-link-search=native={}", out.display());
    println!("cargo:rustc-link-lib=static=zarvo_core");
    link_cxx_runtime(&cxx);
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

// GCC collects its garbage less often with a larger heap to start from,
// which saves a tenth of its time on units of this size.
fn compiler_tuning(cxx: &str) -> &'static [&'static str] {
    let version = Command::new(cxx).arg("--version").output();
    let gcc = version.is_ok_and(|v| String::from_utf8_lossy(&v.stdout).contains("Free Software Foundation"));
    if gcc {
        &["--param=ggc-min-expand=400", "--param=ggc-min-heapsize=262144"]
    } else {
        &[]
    }
}

// Splits the sources into at most `count` units of about equal cost. A
// file's cost is taken from its size, plus a share that every file brings
// whatever its size, and capped, since a large file is mostly a table.
fn unity_units(sources: &[PathBuf], count: usize, out: &Path) -> Vec<PathBuf> {
    let cost = |s: &PathBuf| 4096 + fs::metadata(s).map(|m| m.len()).unwrap_or(0).min(16384);
    let mut sized: Vec<(u64, &PathBuf)> = sources.iter().map(|s| (cost(s), s)).collect();
    sized.sort_by(|a, b| b.0.cmp(&a.0).then(a.1.cmp(b.1)));
    let count = count.min(sources.len()).max(1);
    let mut bins: Vec<(u64, Vec<&PathBuf>)> = vec![(0, Vec::new()); count];
    for (size, source) in sized {
        let lightest = bins.iter_mut().min_by_key(|b| b.0).unwrap();
        lightest.0 += size;
        lightest.1.push(source);
    }
    let mut units = Vec::new();
    for (index, (_, mut members)) in bins.into_iter().enumerate() {
        members.sort();
        let mut text = String::new();
        for member in members {
            text.push_str(&format!("#include \"{}\"\n", member.display()));
        }
        let unit = out.join(format!("unity_{index}.cpp"));
        if fs::read_to_string(&unit).ok().as_deref() != Some(text.as_str()) {
            fs::write(&unit, text).unwrap();
        }
        units.push(unit);
    }
    units
}

// The compiler's own LLVM exports C++ runtime symbols of its own, so the
// macro carries a private copy of the standard library where the C++
// compiler can point at its static archive.
fn link_cxx_runtime(cxx: &str) {
    for (archive, name) in [("libstdc++.a", "stdc++"), ("libc++.a", "c++")] {
        let found = Command::new(cxx).arg(format!("-print-file-name={archive}")).output();
        if let Ok(found) = found {
            let path = PathBuf::from(String::from_utf8_lossy(&found.stdout).trim());
            if path.is_absolute() && path.exists() {
                println!("cargo:rustc-link-search=native={}", path.parent().unwrap().display());
                println!("cargo:rustc-link-lib=static={name}");
                return;
            }
        }
    }
    println!("cargo:rustc-link-lib=dylib=stdc++");
}
