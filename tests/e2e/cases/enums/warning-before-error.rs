//@ compile-fail
// A warning printed for an earlier variant stays printed when a later one
// is refused.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[repr(i8)]
enum Late {
    Below = -1,
    Zero = 0,
}
