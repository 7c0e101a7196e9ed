//@ derive: FromValue
//@ manifest: newtypes_named
// Headers drop the defaults, types name the parameters alone; the struct's
// own where clause is never copied.
struct Page<'a, #[cfg(all())] T: Clone + 'a = i32, const N: usize = 3>(&'a [T; N])
where
    T: Default;
