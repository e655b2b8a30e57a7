// Locked achievements: the picture in grey and dimmed, its alpha kept. The device compiles
// locked_achievement_vs.glsl and locked_achievement_fs.glsl beside this file.
