// Rust's punctuation tokens of more than one character, longest first, so
// that the first one a run of marks starts with is the one the compiler's
// lexer makes of it. `<-` is among them: the compiler still lexes it as one
// token, though no expression takes it.
//
// Included wherever the operators are needed; define ZARVO_OPERATOR(spelling)
// first. No include guard: each includer expands it anew.
ZARVO_OPERATOR("<<=")
ZARVO_OPERATOR(">>=")
ZARVO_OPERATOR("...")
ZARVO_OPERATOR("..=")
ZARVO_OPERATOR("::")
ZARVO_OPERATOR("->")
ZARVO_OPERATOR("=>")
ZARVO_OPERATOR("<-")
ZARVO_OPERATOR("==")
ZARVO_OPERATOR("!=")
ZARVO_OPERATOR("<=")
ZARVO_OPERATOR(">=")
ZARVO_OPERATOR("&&")
ZARVO_OPERATOR("||")
ZARVO_OPERATOR("+=")
ZARVO_OPERATOR("-=")
ZARVO_OPERATOR("*=")
ZARVO_OPERATOR("/=")
ZARVO_OPERATOR("%=")
ZARVO_OPERATOR("^=")
ZARVO_OPERATOR("&=")
ZARVO_OPERATOR("|=")
ZARVO_OPERATOR("<<")
ZARVO_OPERATOR(">>")
ZARVO_OPERATOR("..")
