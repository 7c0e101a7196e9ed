// Each warning has its option; outside the default mode none is printed.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(allow_invalid_discriminants, allow_sparse_enum, allow_suboptimal_repr)]
pub enum Quiet {
    Down = -1,
    Far = 70000,
}

#[derive(FromValue)]
#[zarvo(allow_sparse_enum)]
#[repr(u32)]
pub enum PerVariant {
    #[zarvo(allow_invalid_discriminants)]
    Far = 70000,
}

#[derive(FromValue)]
#[zarvo(is_integer)]
pub enum Numbers {
    Zero = 0,
    Far = 70000,
    Down = -5,
}

#[derive(FromValue)]
#[zarvo(is_string)]
pub enum Names {
    Zero = 0,
    Far = 70000,
    Down = -5,
}
