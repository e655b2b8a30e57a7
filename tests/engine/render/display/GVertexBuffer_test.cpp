// Batching on the device: quads of one texture share a draw call, a texture change or a full
// staging array flushes, the GPU buffer is discarded when it fills, cached strings are built
// once, and the glyph queue draws in one call.
#include "GVertexBuffer.h"

#include "CTexturedSprite.h"
#include "GCachedString.h"
#include "GVertexCache.h"
#include "QV2DFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class BatchTest : public qvtest::Display2DTest
{
protected:
    void SetUp() override
    {
        Display2DTest::SetUp();
        MakeTexture("twod_red.png", 8, 8, [](int, int) { return 0xFF0000FFu; });
        MakeTexture("twod_blue.png", 8, 8, [](int, int) { return 0xFFFF0000u; });
    }

    CTexturedSprite* Sprite(const char* texture, float x)
    {
        Sprites.emplace_back(std::make_unique<CTexturedSprite>());
        CTexturedSprite* s = Sprites.back().get();
        if (texture) s->SetTexture(texture);
        s->Width = s->Height = 20;
        s->PlaceLocal(x, 100);
        return s;
    }

    std::vector<std::unique_ptr<CTexturedSprite>> Sprites;
};

TEST_F(BatchTest, OneDrawCallPerRunOfATexture)
{
    GVertexBuffer& vb = GVertexBuffer::GlobalVB;
    struct Case
    {
        std::vector<const char*> textures;
        int draws;
    };
    const Case cases[] = {
        {{"twod_red.png", "twod_red.png"}, 1},
        {{"twod_red.png", "twod_blue.png"}, 2},
        {{"twod_red.png", nullptr}, 2}, // no texture after a real one also flushes
        {{"twod_red.png", "twod_blue.png", "twod_red.png"}, 3},
    };
    for (const Case& c : cases)
    {
        GUI_TexturedSpriteList list;
        float x = 50;
        for (const char* t : c.textures)
            list.Add(Sprite(t, x += 30));
        const int before = vb.DrawCalls;
        list.Draw(false);
        EXPECT_EQ(vb.DrawCalls - before, c.draws) << c.textures.size() << " sprites";
        EXPECT_EQ(list.Sprites.size(), c.textures.size()); // Draw(false) keeps the list
        list.Draw(true);
        EXPECT_TRUE(list.Sprites.empty());
    }

    // Sorting by texture turns red, blue, red into two runs.
    GUI_TexturedSpriteList list;
    list.Add(Sprite("twod_red.png", 400));
    list.Add(Sprite("twod_blue.png", 430));
    list.Add(Sprite("twod_red.png", 460));
    list.Sort();
    const int before = vb.DrawCalls;
    list.Draw(true);
    EXPECT_EQ(vb.DrawCalls - before, 2);
    EXPECT_TRUE(qvtest::IsColour(At(400, 100), 0xFF0000FF));
    EXPECT_TRUE(qvtest::IsColour(At(430, 100), 0xFFFF0000));
}

// Run under ASan: queued quads outlive the sprite that queued them, and a texture released by
// name while its quads wait is drawn at once, then forgotten by the batch.
TEST_F(BatchTest, QueuedQuadsOutliveTheirSpriteAndAReleasedTextureIsDrawnFirst)
{
    GVertexBuffer& vb = GVertexBuffer::GlobalVB;
    CTexturedSprite* red = Sprite("twod_red.png", 100);
    vb.SetLazyTexture(&red->Texture);
    vb.CopyIn(red->Verts, 4);
    Sprites.clear(); // the sprite and its handle go, its quad still queued
    vb.DrawCopiedInLazy();
    EXPECT_TRUE(qvtest::IsColour(At(100, 100), 0xFF0000FF));

    CTexturedSprite* blue = Sprite("twod_blue.png", 200);
    vb.SetLazyTexture(&blue->Texture);
    vb.CopyIn(blue->Verts, 4);
    const int before = vb.DrawCalls;
    Engine->ReleaseTexture("twod_blue.png");
    EXPECT_EQ(vb.DrawCalls, before + 1);
    EXPECT_FALSE(vb.HasCopiedIn());
    EXPECT_EQ(vb.PendingTexture.PRecord, nullptr);
    EXPECT_TRUE(qvtest::IsColour(At(200, 100), 0xFFFF0000));
    vb.DrawCopiedInLazy(); // nothing left to draw, nothing to bind
    EXPECT_EQ(vb.DrawCalls, before + 1);
}

TEST_F(BatchTest, FlushesWhenTheStagingArrayIsFull)
{
    GVertexBuffer& vb = GVertexBuffer::GlobalVB;
    std::vector<_D3DTLVERTEX> quads(5000, _D3DTLVERTEX{10, 10, 0, 1, 0xFFFFFFFF, 0, 0});
    const int before = vb.DrawCalls;
    vb.CopyIn(quads.data(), 4996);
    vb.CopyIn(quads.data(), 4); // exactly full: no draw yet
    EXPECT_EQ(vb.DrawCalls, before);
    EXPECT_EQ(vb.Copied, 5000);
    vb.CopyIn(quads.data(), 4); // the 5000 are drawn, the 4 wait as a new batch
    EXPECT_EQ(vb.DrawCalls, before + 1);
    EXPECT_EQ(vb.Copied, 4);
    vb.ClearCopiedIn();
}

TEST_F(BatchTest, DiscardsTheGpuBufferWhenABatchWouldReachItsEnd)
{
    GVertexBuffer& vb = GVertexBuffer::GlobalVB;
    std::vector<_D3DTLVERTEX> quads(1000, _D3DTLVERTEX{10, 10, 0, 1, 0xFFFFFFFF, 0, 0});
    struct Case
    {
        int used;
        int batch;
        int lockStart;
        int usedAfter;
    };
    const Case cases[] = {{4000, 996, 4000, 4996}, {4000, 1000, 0, 1000}};
    for (const Case& c : cases)
    {
        vb.Used = c.used;
        vb.CopyIn(quads.data(), c.batch);
        vb.DrawCopiedIn();
        EXPECT_EQ(vb.LockStart, c.lockStart) << c.batch;
        EXPECT_EQ(vb.Used, c.usedAfter) << c.batch;
    }
}

TEST_F(BatchTest, VertexCacheKeepsWhatFits)
{
    GVertexCache cache(6);
    std::vector<_D3DTLVERTEX> v(10, _D3DTLVERTEX{1, 2, 0, 1, 0xFFFFFFFF, 0, 0});
    cache.Add(v.data(), 10);
    EXPECT_EQ(cache.Count, 6);
    cache.Add(v.data(), 1);
    EXPECT_EQ(cache.Count, 6);
}

TEST_F(BatchTest, CachedStringIsRebuiltOnlyWhenTextPlaceOrColourChange)
{
    LibTextEngine* text = GetTextEngine();
    text->SetCurrentFont(qvtest::kBakedFonts[0].Texture, 24);
    GCachedString cached;
    // A rebuild first draws whatever else is queued, so a waiting glyph shows whether it ran.
    auto rebuilt = [&](const std::string& s, float x, float y, unsigned long colour, float width)
    {
        text->ClearTextQueue();
        text->AddQueueString("x", 0, 0, 0xFFFFFFFF, 0, LibTextEngine::LEFT);
        cached.AddQueueString(s, x, y, colour, width, LibTextEngine::LEFT);
        return text->QueueCount == 0;
    };
    EXPECT_TRUE(rebuilt("Budget", 10, 20, 0xFFFFFFFF, 100));
    EXPECT_EQ(cached.PCache->Count, 24);
    EXPECT_FALSE(rebuilt("Budget", 10, 20, 0xFFFFFFFF, 100));
    EXPECT_FALSE(rebuilt("Budget", 10, 20, 0xFFFFFFFF, 300)); // the width is not compared
    EXPECT_TRUE(rebuilt("Budget!", 10, 20, 0xFFFFFFFF, 100));
    EXPECT_TRUE(rebuilt("Budget!", 11, 20, 0xFFFFFFFF, 100));
    EXPECT_TRUE(rebuilt("Budget!", 11, 21, 0xFFFFFFFF, 100));
    EXPECT_TRUE(rebuilt("Budget!", 11, 21, 0xFF00FF00, 100));
    cached.Clear();
    EXPECT_TRUE(rebuilt("Budget!", 11, 21, 0xFF00FF00, 100));
    text->ClearTextQueue();

    // Drawing the cache again shows the green text where it was built.
    cached.Draw();
    bool green = false;
    for (int y = 21; y < 45 && !green; ++y)
        for (int x = 11; x < 100 && !green; ++x)
            green = qvtest::IsColour(At(x, y), 0xFF00FF00, 40);
    EXPECT_TRUE(green);
}

TEST_F(BatchTest, TextQueueDrawsInOneCallAndFlushesWhenFull)
{
    LibTextEngine* text = GetTextEngine();
    text->SetCurrentFont(qvtest::kBakedFonts[0].Texture, 24);
    int draws = text->TextVB.DrawCalls;
    text->AddQueueString("abcdefghij", 10, 10, 0xFFFFFFFF, 0, LibTextEngine::LEFT);
    EXPECT_EQ(text->ProcessTextQueue(3), 0); // three drawn, seven dropped
    EXPECT_EQ(text->TextVB.DrawCalls, draws + 1);
    EXPECT_EQ(text->QueueCount, 0);
    EXPECT_EQ(text->ProcessTextQueue(-1), 1);

    draws = text->TextVB.DrawCalls;
    for (int i = 0; i < 1000; ++i)
        text->AddQueueString("a", 10, 40, 0xFFFFFFFF, 0, LibTextEngine::LEFT);
    EXPECT_EQ(text->QueueCount, 4000);
    EXPECT_EQ(text->TextVB.DrawCalls, draws);
    text->AddQueueString("b", 10, 40, 0xFFFFFFFF, 0, LibTextEngine::LEFT);
    EXPECT_EQ(text->TextVB.DrawCalls, draws + 1);
    EXPECT_EQ(text->QueueCount, 4);
    text->ProcessTextQueue(-1);
}
} // namespace
