#pragma once
// How the renderer and the texture atlases keep a run of quads in a vertex buffer and cut it
// into draw calls.
#include "renderer/RenderTypes.h"

namespace e2d {

// Quads one glDrawElements takes at most. The software rasteriser (llvmpipe) finds the
// screen-aligned rectangles of a draw that it hands to its set-up whole, as it does a draw
// of a few hundred quads; a longer draw reaches the set-up in runs of 1 023 indices, which
// never pair up into quads, so every quad takes the general triangle path. 127 divides the
// batch buffer's 10 922 quads; on other drivers the pieces cost a few more calls.
constexpr long kQuadsPerPiece = 127;

// Quads a software rasteriser is handed at most between flushes. It bins a frame's triangles
// until the frame is flushed and keeps the memory they took for its later frames (about 500
// bytes a quad): a frame of 10 000 sprites would hold 5 MB. Flushed every 16 pieces it holds
// two such stretches, and its threads start filling while the rest is binned (every 8 pieces
// cost the main thread more). A GPU is never flushed early: on a tiled one a flush can cost
// a pass over the framebuffer.
constexpr long kQuadsPerSoftwareFlush = 16 * kQuadsPerPiece;

// Draws `count` quads from quad `first` of the bound vertex buffer with the bound quad
// indices (fillQuadIndices from 0 for `indexedQuads` quads, at least min(count,
// kQuadsPerPiece)), in draws of at most kQuadsPerPiece quads. A piece reads its own stretch
// of the indices; the attributes are pointed anew only where the indices end (every
// vertex-state change costs the driver a revalidation per draw). Leaves the pointers at
// quad 0. Where the context rasterises in software (Configuration::rasterisesInSoftware) it
// flushes once kQuadsPerSoftwareFlush quads are drawn into the bound target since it was
// bound, or since its last flush. Answers the number of draws.
long drawQuadsInPieces(long first, long count, long indexedQuads);

// A frame starts, or another framebuffer is bound: the rasteriser holds nothing of the new
// target yet (binding one flushes what the last one binned), so the count of quads towards
// the next early flush starts again. The renderer calls it at a frame's start; whoever binds a
// framebuffer calls it after the bind.
void restartSoftwareFlushCount();
// Quads drawn into the bound target since its binding or its last early flush.
long quadsSinceSoftwareFlush();

// Quads the shared quad indices cover: as many as 16-bit indices address.
constexpr long kSharedIndexedQuads = 65536 / 6;

// The context's one element buffer of quad indices (fillQuadIndices from 0 for
// kSharedIndexedQuads quads), which the renderer and every texture atlas draw with rather than
// each keeping a copy (and the driver one more). Made at the first acquire, deleted at the
// last release; needs a current context.
GLuint acquireSharedQuadIndices();
void releaseSharedQuadIndices();

// A vertex buffer of `bytes` of quads filled from `quads`. Where vertex array objects can be
// shared (`vao` not null), also a vertex array object that holds the quad attributes and the
// `indices`. Leaves no buffer and no vertex array bound.
GLuint makeQuadVertexBuffer(GLuint* vao, GLuint indices, const void* quads, GLsizeiptr bytes);
// Fills the vertex buffer anew, with no vertex array bound (so no object's state changes).
void refillQuadVertexBuffer(GLuint buffer, const void* quads, GLsizeiptr bytes);

} // namespace e2d
