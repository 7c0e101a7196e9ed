use std::env;
use std::path::PathBuf;
use std::process::Command;

fn main() {
    let out = PathBuf::from(env::var("OUT_DIR").unwrap());
    let cc = env::var("CC").unwrap_or_else(|_| "cc".to_string());
    println!("cargo:rerun-if-changed=core.c");
    let object = out.join("core.o");
    let status = Command::new(&cc).args(["-O1", "-fPIC", "-c", "core.c", "-o"]).arg(&object).status();
    assert!(status.is_ok_and(|s| s.success()), "compiling core.c with {cc} failed");
    let library = out.join("libecho_core.a");
    let status = Command::new("ar").arg("crs").arg(&library).arg(&object).status();
    assert!(status.is_ok_and(|s| s.success()), "archiving core.o failed");
    println!("cargo:rustc-link-search=native={}", out.display());
    println!("cargo:rustc-link-lib=static=echo_core");
}
