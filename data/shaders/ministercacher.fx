// The last step of a minister's portrait: the compositor's colour half made transparent where no
// layer covers. The device compiles ministercacher_vs.glsl and ministercacher_fs.glsl.
