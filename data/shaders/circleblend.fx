// The screen transition's blend: the captured screen (stage 0) keeps the alpha of the mask
// (stage 1), so the new screen shows through where the mask is clear, inside its circle.
// The drawing device builds the effect from circleblend_vs.glsl and circleblend_fs.glsl.
