//@ derive: FromValue
#[zarvo(bound = "T: Copy, U: Sized", crate_name = "crate", serialize_with = "ser::<T, U>", deserialize_with = de::<T, U>)]
struct XMLNode<T, U>(pub (T, U));
