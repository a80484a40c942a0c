#include "TransportSnapshot.h"

#include <limits>

#include <gtest/gtest.h>

namespace
{
clap_event_transport_t fullTransport()
{
    clap_event_transport_t t {};
    t.header.size = sizeof (t);
    t.header.type = CLAP_EVENT_TRANSPORT;
    t.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE | CLAP_TRANSPORT_HAS_SECONDS_TIMELINE
              | CLAP_TRANSPORT_HAS_TIME_SIGNATURE | CLAP_TRANSPORT_IS_PLAYING | CLAP_TRANSPORT_IS_LOOP_ACTIVE;
    t.tempo = 140.0;
    t.song_pos_beats = 10 * CLAP_BEATTIME_FACTOR + CLAP_BEATTIME_FACTOR / 2; // 10.5 beats
    t.song_pos_seconds = 3 * CLAP_SECTIME_FACTOR + CLAP_SECTIME_FACTOR / 4;  // 3.25 s
    t.bar_start = 8 * CLAP_BEATTIME_FACTOR;
    t.bar_number = 2;
    t.loop_start_beats = 4 * CLAP_BEATTIME_FACTOR;
    t.loop_end_beats = 12 * CLAP_BEATTIME_FACTOR;
    t.tsig_num = 7;
    t.tsig_denom = 8;
    return t;
}
} // namespace

TEST (TransportSnapshot, CarriesEveryMarkedFieldInFrameworkUnits)
{
    const auto transport = fullTransport();
    clapwrapper::TransportSnapshot snapshot;
    snapshot.take (&transport);
    const auto position = snapshot.position();
    ASSERT_TRUE (position.hasValue());

    EXPECT_TRUE (position->getIsPlaying());
    EXPECT_FALSE (position->getIsRecording());
    EXPECT_TRUE (position->getIsLooping());
    EXPECT_EQ (*position->getBpm(), 140.0);
    EXPECT_EQ (*position->getPpqPosition(), 10.5);
    EXPECT_EQ (*position->getPpqPositionOfLastBarStart(), 8.0);
    EXPECT_EQ (*position->getBarCount(), 2);
    EXPECT_EQ (*position->getTimeInSeconds(), 3.25);
    EXPECT_EQ (position->getTimeSignature()->numerator, 7);
    EXPECT_EQ (position->getTimeSignature()->denominator, 8);
    EXPECT_EQ (position->getLoopPoints()->ppqStart, 4.0);
    EXPECT_EQ (position->getLoopPoints()->ppqEnd, 12.0);
}

TEST (TransportSnapshot, UnmarkedFieldsStayAbsent)
{
    auto transport = fullTransport();
    transport.flags = 0;
    clapwrapper::TransportSnapshot snapshot;
    snapshot.take (&transport);
    const auto position = snapshot.position();
    ASSERT_TRUE (position.hasValue());

    EXPECT_FALSE (position->getIsPlaying());
    EXPECT_FALSE (position->getBpm().hasValue());
    EXPECT_FALSE (position->getPpqPosition().hasValue());
    EXPECT_FALSE (position->getTimeInSeconds().hasValue());
    EXPECT_FALSE (position->getTimeSignature().hasValue());
    EXPECT_FALSE (position->getLoopPoints().hasValue());
}

TEST (TransportSnapshot, NoTransportGivesNoPositionAndCopiesAreIndependent)
{
    auto transport = fullTransport();
    clapwrapper::TransportSnapshot snapshot;
    snapshot.take (&transport);
    transport.tempo = 60.0; // the host may reuse its record after the block
    EXPECT_EQ (*snapshot.position()->getBpm(), 140.0);

    snapshot.take (nullptr);
    EXPECT_FALSE (snapshot.position().hasValue());
}

TEST (TransportSnapshot, NonFiniteTempoCountsAsNoTempo)
{
    for (const double tempo : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        auto transport = fullTransport();
        transport.tempo = tempo;
        clapwrapper::TransportSnapshot snapshot;
        snapshot.take (&transport);
        EXPECT_FALSE (snapshot.position()->getBpm().hasValue()) << tempo;
        EXPECT_TRUE (snapshot.position()->getIsPlaying());
    }
}
